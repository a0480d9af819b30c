// The backups of chanwise-cli: every image read from or written to a radio or
// unit is kept under backups/ of the folder the command runs in, as the screens
// keep theirs in their start directory, so a radio can always be put back with
// `write --image`.
#pragma once

#include "cli/cli_context.h"
#include "cli/worksheet_file.h"
#include "storage/image_backups.h"

// Keeps `image` (and, for a radio, the data file of `worksheet` when there is
// one) as a backup. A backup that cannot be written is said; the command's
// outcome stays as it is.
void keep_transfer_backup(const CliContext& cx, RadioType type, BackupDirection direction, const MemoryImage& image,
                          const Worksheet* worksheet);
