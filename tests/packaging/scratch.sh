# Sourced by the packaging checks: a scratch folder that goes at exit, and
# fail, which names the check ($check) in its one line.
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() {
    echo "$check: $*" >&2
    exit 1
}
