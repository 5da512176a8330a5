# Turns the lines of `tanzuri-cli classify 1 65535` into the verdict table
# core/solver/solver_verdicts.txt: a header, then one letter per game number in
# number order, 64 to a line. Any line out of order or missing fails.
# Run with -v command="the command that made the lines".
BEGIN { n = 0; row = "" }
/^\{"game":/ {
    game = $0; sub(/^\{"game":/, "", game); sub(/,.*/, "", game)
    if (game + 0 != n + 1) { print "verdict_table: game " game " out of order" > "/dev/stderr"; exit 1 }
    letter = "-"
    if ($0 ~ /"verdict":"winnable"/) letter = "W"
    if ($0 ~ /"verdict":"unwinnable"/) letter = "U"
    row = row letter; n++
    if (length(row) == 64) { rows[++lines] = row; row = "" }
}
/^\{"games":/ { totals = $0 }
END {
    if (n != 65535) { print "verdict_table: " n " games, not 65535" > "/dev/stderr"; exit 1 }
    if (row != "") rows[++lines] = row
    print "# The verdict of every game number's full deal, one letter per number from 1"
    print "# to 65535, 64 to a line: W winnable, U unwinnable, - unknown (the search"
    print "# ran out of nodes). The program compiles this table in."
    print "# Made by `make verdicts`: " command
    print "# " totals
    for (i = 1; i <= lines; i++) print rows[i]
}
