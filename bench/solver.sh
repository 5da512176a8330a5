#!/bin/sh
# The solver beside an older one measured in the same run: solver-bench is
# built in Release from this tree and from the older commit (the same bench
# source dropped into both), then the two run in turn RUNS times on the same
# sample, one core each. Prints every run, then the medians of median, p90,
# worst and total time and of peak memory, and each as old / new.
#   sh bench/solver.sh [BASE_COMMIT] [RUNS] [GAME...]
set -eu
BASE=${1:-151b095}
RUNS=${2:-3}
[ $# -ge 2 ] && shift 2 || shift $#
SCRATCH=$(mktemp -d)
trap 'rm -rf "$SCRATCH"' EXIT

build() {  # source folder, build folder
    cmake -S "$1" -B "$2" -G Ninja -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF >"$SCRATCH/configure.log"
    cmake --build "$2" -j4 --target solver-bench >"$SCRATCH/build.log"
}

mkdir "$SCRATCH/old"
git archive "$BASE" | tar -x -C "$SCRATCH/old"
cp bench/solver_bench.cpp "$SCRATCH/old/bench/solver_bench.cpp"
build "$SCRATCH/old" "$SCRATCH/old-build"
build . "$SCRATCH/new-build"

run=1
while [ "$run" -le "$RUNS" ]; do
    for which in old new; do
        line=$("$SCRATCH/$which-build/bench/solver-bench" "$@")
        echo "$which $line"
        echo "$which $line" >>"$SCRATCH/runs"
    done
    run=$((run + 1))
done

awk -v base="$BASE" '
    function median(list, n,    i, j, t) {
        for (i = 1; i <= n; ++i)
            for (j = i + 1; j <= n; ++j)
                if (list[j] < list[i]) { t = list[i]; list[i] = list[j]; list[j] = t }
        return n % 2 ? list[(n + 1) / 2] : (list[n / 2] + list[n / 2 + 1]) / 2
    }
    {
        which = $1
        ++runs[which]
        for (i = 2; i < NF; i += 2) value[which, $i, runs[which]] = $(i + 1)
    }
    END {
        split("median_ms p90_ms worst_ms total_ms peak_rss_MB", names, " ")
        printf "%-12s %12s %12s %10s   (%s vs this tree, medians of %d runs)\n", "", "old", "new", "old/new", base, runs["new"]
        for (k = 1; k <= 5; ++k) {
            for (w = 1; w <= 2; ++w) {
                which = w == 1 ? "old" : "new"
                delete list
                for (r = 1; r <= runs[which]; ++r) list[r] = value[which, names[k], r]
                m[which] = median(list, runs[which])
            }
            ratio = m["new"] > 0 ? m["old"] / m["new"] : 0
            printf "%-12s %12.4f %12.4f %10.2f\n", names[k], m["old"], m["new"], ratio
        }
    }' "$SCRATCH/runs"
