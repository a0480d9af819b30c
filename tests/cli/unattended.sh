# chanwise-cli as cron runs it: no terminal, stdin closed, a bare environment,
# COM1 from CHANWISE_COM1. A write, a read, a radio whose memory file was edited
# between two runs of the simulator, and every exit code.
. "$(dirname "$0")/cli_lib.sh"
cli_init "$@"

cli_sim com1 --radio P
cli_run 0 check --type P "$DATA/fleet-p.dat"
cli_run 0 write --type P "$DATA/fleet-p.dat" --verify
for k in 1 8 16; do cli_has "$ROOT/err" "section $k of 16"; done
cli_run 0 image --type P "$DATA/fleet-p.dat" --out "$ROOT/expected.img"
cmp -s "$ROOT/expected.img" "$ROOT/com1.img" || cli_fail "the radio does not hold the image a write sends"

cli_run 0 --quiet read --type p --out "$ROOT/back.dat" --image "$ROOT/back.img"
[ -s "$ROOT/err" ] && cli_fail "--quiet still wrote: $(cat "$ROOT/err")"
cmp -s "$ROOT/back.img" "$ROOT/com1.img" || cli_fail "the kept image is not what the radio holds"
cli_run 0 --quiet verify --type P "$ROOT/back.dat"

# The radio's memory changed behind the program's back: byte 40 of section 3.
cli_stop_sims
printf '\x5a' | dd of="$ROOT/com1.img" bs=1 seek=$((3 * 128 + 40)) conv=notrunc status=none
cli_sim com1 --radio P
cli_run 1 --quiet verify --type P "$DATA/fleet-p.dat"
cli_has "$ROOT/err" "chanwise-cli: Verify failed: section 3 differs"
cli_has "$ROOT/out" "section 3 differs (bytes 40-40)"

# Without CHANWISE_COM1 the device chosen for COM1 in the folder's link settings
# is taken, and the read is kept under backups/.
printf 'com1=%s\n' "$ROOT/com1" >"$ROOT/chanwise-link.cfg"
CLI_COM1= cli_run 0 --quiet read --type P --out "$ROOT/remembered.dat"
cmp -s "$ROOT/remembered.dat" "$ROOT/back.dat" || cli_fail "the remembered COM1 device gave another radio"
ls "$ROOT"/backups/*-typeP-read.img >/dev/null 2>&1 || cli_fail "no backup of the read under backups/"
rm "$ROOT/chanwise-link.cfg"

# Link, usage and file failures (a radio that does not answer: the bench tests).
CLI_COM1="$ROOT/no-such-device" cli_run 3 read --type B --out "$ROOT/never.dat"
cli_has "$ROOT/err" "$ROOT/no-such-device"
[ -e "$ROOT/never.dat" ] && cli_fail "a failed read left a data file"
cli_run 2 write --type Z "$DATA/fleet-p.dat"
cli_has "$ROOT/err" "usage: chanwise-cli write"
cli_run 4 check --type P "$ROOT/missing.dat"
cli_has "$ROOT/err" "chanwise-cli: Cannot open specified data file."
cli_pass
