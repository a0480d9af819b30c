/*
 * Turns port indexes 0 and 1 into device paths and keeps one DevicePort for each. The path is
 * worked out again at every open, so a changed variable or chosen device takes effect at the next
 * open() and leaves an open line as it is. Transfers get a SerialLine reference: the tracing
 * wrapper while a log is set, otherwise the port itself.
 */
#include "link/com_ports.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>

std::string com_device_path(int index, const std::string& chosen)
{
    if (index != 0 && index != 1) return {};
    const char* env = std::getenv(index == 0 ? "CHANWISE_COM1" : "CHANWISE_COM2");
    if (env && *env) return env;
    if (!chosen.empty()) return chosen;
    return index == 0 ? "/dev/ttyS0" : "/dev/ttyS1";
}

std::string com_port_name(int index) { return index == 1 ? "COM2" : "COM1"; }

int ComPorts::open(int index)
{
    if (!valid(index)) return EINVAL;
    const PortOpenFailure f = ports_[index].open(device(index));
    if (!f.failed()) return 0;
    note_failure(f);
    return f.error ? f.error : EIO;
}

void ComPorts::close(int index)
{
    if (valid(index)) ports_[index].close();
}

void ComPorts::close_all()
{
    ports_[0].close();
    ports_[1].close();
}

SerialLine& ComPorts::line(int index)
{
    if (!valid(index)) return dead_;
    if (traced_[index]) return *traced_[index];
    return ports_[index];
}

SerialLine& ComPorts::transfer_line(int index)
{
    // The result of open() is dropped here; after a failure the caller finds the reason through
    // failure().
    if (valid(index) && (!ports_[index].is_open() || ports_[index].lost())) open(index);
    return line(index);
}

std::string ComPorts::device(int index) const { return valid(index) ? com_device_path(index, chosen_[index]) : ""; }

PortOpenFailure ComPorts::failure(int index) const { return valid(index) ? ports_[index].failure() : PortOpenFailure{}; }

bool ComPorts::is_open(int index) const { return valid(index) && ports_[index].is_open(); }

void ComPorts::choose_device(int index, const std::string& path)
{
    if (valid(index)) chosen_[index] = path;
}

std::string ComPorts::chosen_device(int index) const { return valid(index) ? chosen_[index] : ""; }

void ComPorts::set_trace(TraceLog* log)
{
    trace_ = log;
    for (int i = 0; i < 2; ++i) {
        // A reference that line() gave out while a trace was kept dangles after this, because the
        // old wrapper is destroyed; fetch the line again.
        traced_[i] = log ? std::make_unique<TracingLine>(ports_[i], *log, com_port_name(i)) : nullptr;
    }
}

void ComPorts::set_lock_folders(const std::vector<std::string>& folders)
{
    ports_[0].set_lock_folders(folders);
    ports_[1].set_lock_folders(folders);
}

void ComPorts::note_failure(const PortOpenFailure& f)
{
    std::string text = port_failure_text(f);
    // Whole texts are compared, so one device held by pid 41 and later by pid 57 gives two
    // entries.
    if (std::find(failures_seen_.begin(), failures_seen_.end(), text) == failures_seen_.end()) {
        failures_seen_.push_back(std::move(text));
    }
}
