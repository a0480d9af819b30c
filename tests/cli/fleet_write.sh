# Three radios written at once, each on its own port: every radio holds the
# image and each is reported OK. (That they are written side by side, each as
# fast as one alone, is shown on the bench's lines: radio_transfer_test.cpp.)
. "$(dirname "$0")/cli_lib.sh"
cli_init "$@"

cli_run 0 image --type P "$DATA/fleet-p.dat" --out "$ROOT/expected.img"
for r in r1 r2 r3; do cli_sim "$r" --radio P; done

cli_run 0 write --type P --port "$ROOT/r1" --port "$ROOT/r2" --port "$ROOT/r3" "$DATA/fleet-p.dat"

for r in r1 r2 r3; do
  cmp -s "$ROOT/expected.img" "$ROOT/$r.img" || cli_fail "radio $r does not hold the image"
  cli_has "$ROOT/out" "$ROOT/$r: OK"
done
cli_pass
