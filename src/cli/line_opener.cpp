/*
 * Supplies lines in two layers: one opener makes the device port, the other wraps what its inner
 * opener returns so that traffic is logged.
 */
#include "cli/line_opener.h"

#include "link/device_port.h"

namespace {

// A traced line that owns the line it traces.
class OwningTracingLine : public TracingLine {
public:
    // The base takes its reference before line_ takes ownership; moving the unique_ptr leaves the
    // line itself at the same address.
    OwningTracingLine(std::unique_ptr<SerialLine> line, TraceLog& log, const std::string& name)
        : TracingLine(*line, log, name), line_(std::move(line))
    {
    }

private:
    std::unique_ptr<SerialLine> line_;
};

}  // namespace

std::unique_ptr<SerialLine> SerialDeviceOpener::open(const std::string& device, std::string& failure)
{
    auto port = std::make_unique<DevicePort>();
    const PortOpenFailure f = port->open(device);
    if (f.failed()) {
        // Trailing newlines are dropped so the text can stand inside a caller's own line.
        failure = port_failure_text(f);
        while (!failure.empty() && failure.back() == '\n') failure.pop_back();
        return nullptr;
    }
    return port;
}

std::unique_ptr<SerialLine> TracingOpener::open(const std::string& device, std::string& failure)
{
    std::unique_ptr<SerialLine> line = inner_.open(device, failure);
    if (!line) return nullptr;
    return std::make_unique<OwningTracingLine>(std::move(line), log_, device);
}
