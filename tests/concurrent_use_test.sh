#!/usr/bin/env bash
# Two writers, a compactor and two readers use one company file at the same time for a
# while. Afterwards every write that reported success must be in the file, the file
# must pass its integrity check, and every command that did not succeed must have been
# refused (exit 2) with a message saying why.
#
# usage: concurrent_use_test.sh QUILLFEN [SECONDS]
set -u

quillfen=${1:?usage: concurrent_use_test.sh QUILLFEN [SECONDS]}
run_for=${2:-15}
work=$(mktemp -d "${TMPDIR:-/tmp}/concurrent-use-XXXXXX")
trap 'rm -rf "$work"' EXIT
file="$work/SHARED.DAT"

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

"$quillfen" new "$file" --company "Shared Pty Ltd" --year 2024 --end-month 6 >/dev/null ||
    fail "could not create $file"

# Bulk, with free space, so that each compact takes long enough (a good part of a
# second) for other commands to try the file while it runs.
sqlite3 "$file" "CREATE TABLE filler (n INTEGER, t TEXT);
    WITH RECURSIVE k(n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM k WHERE n < 150000)
    INSERT INTO filler SELECT n, hex(randomblob(16)) FROM k;
    CREATE INDEX filler_t ON filler (t); DELETE FROM filler WHERE n % 3 = 0;" ||
    fail "could not fill $file"

deadline=$(($(date +%s) + run_for))

# Runs one command and logs "LABEL<tab>EXIT CODE<tab>STDERR on one line".
run() {
    local label=$1 err rc
    shift
    err=$("$quillfen" "$@" 2>&1 >/dev/null)
    rc=$?
    printf '%s\t%s\t%s\n' "$label" "$rc" "${err//$'\n'/ }"
}

# Repeats a command until the deadline, pausing between runs; @NAME@ in the arguments
# becomes a name of its own for each run.
repeat() {
    local pause=$1 actor=$2 i=0 args
    shift 2
    while (($(date +%s) < deadline)); do
        i=$((i + 1))
        args=("${@//@NAME@/$actor-$i}")
        run "$actor-$i" "${args[@]}"
        sleep "$pause"
    done >"$work/$actor.log"
}

repeat 0 group group add "$file" --name @NAME@ --set Group_Book_Life=5 --set Group_Tax_Life=5 &
repeat 0 card card add "$file" --type Vendor --name @NAME@ &
# The compactor leaves gaps, or with nobody waiting for the file the writers would
# hardly ever get in.
repeat 0.3 compact compact "$file" &
repeat 0 query query "$file" "SELECT COUNT(*) FROM tblGroup" &
repeat 0 info info "$file" &
wait

# Every command either succeeded or was refused with exit 2 and a message.
bad=$(cat "$work"/*.log | awk -F'\t' '!($2 == 0 || ($2 == 2 && $3 != ""))')
[ -z "$bad" ] || fail "commands that neither succeeded nor were refused with a message:
$bad"

for actor in group card compact; do
    grep -q $'\t0\t' "$work/$actor.log" || fail "no $actor command succeeded: the run proved nothing"
done

# Every write that reported success is in the file.
names_in_file() {
    "$quillfen" query "$file" "$1" --json | grep -o "\"$2-[0-9]*\"" | tr -d '"' | sort -u
}
check_kept() {
    local actor=$1 sql=$2 missing
    awk -F'\t' '$2 == 0 { print $1 }' "$work/$actor.log" | sort -u >"$work/$actor.reported"
    names_in_file "$sql" "$actor" >"$work/$actor.kept" || fail "could not read the ${actor}s back"
    missing=$(comm -23 "$work/$actor.reported" "$work/$actor.kept")
    [ -z "$missing" ] || fail "writes that reported success but are not in the file: $missing"
}
check_kept group "SELECT Group_Name FROM tblGroup"
check_kept card "SELECT Card_Name FROM tblCard"

integrity=$("$quillfen" query "$file" "SELECT integrity_check FROM pragma_integrity_check" --json)
[[ "$integrity" == *'"ok"'* ]] || fail "the file failed its integrity check: $integrity"

leftovers=$(find "$work" -mindepth 1 -maxdepth 1 ! -name '*.log' ! -name '*.reported' ! -name '*.kept' \
    ! -name SHARED.DAT)
[ -z "$leftovers" ] || fail "files left behind: $leftovers"

for actor in group card compact query info; do
    printf '%-8s %4d ran, %4d succeeded\n' "$actor" "$(wc -l <"$work/$actor.log")" \
        "$(grep -c $'\t0\t' "$work/$actor.log")"
done
echo "PASS"
