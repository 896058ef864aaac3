#!/usr/bin/env bash
# Benchmark of both converters. Times each one against copying the same file
# (`cat INPUT > OUTPUT`) and against unix2dos, which only changes line ends,
# alternating the three programs run by run; then measures peak resident memory.
# Every timed run writes a new file: its output, cat's too, is deleted before
# the run, untimed. The machine's load (/proc/loadavg) before and after the
# timings is printed with them. Prints a table of figures; no time makes it fail.
#
# Usage: scripts/bench.sh [SIZE_MB [LARGE_MB]]
#   SIZE_MB   size of the timed inputs (default 256; try 16 for a quick run)
#   LARGE_MB  size of the large book whose peak memory is measured beside the
#             16 MB one (default 1024)
# Environment: RUNS (timed runs of each program on each input, default 7);
#   FILE_RUNS (timed rounds over the many small books, default 3);
#   MARK2CODE_PROGRAM, CODE2MARK_PROGRAM (measure other builds than build/native's);
#   BASELINE_MARK2CODE, BASELINE_CODE2MARK (another build of each, timed in
#   the same alternation, run by run: its time and the converter's over it
#   are printed beside the other figures).
# Beside the hard shapes at SIZE_MB, mixes of other densities (tags around
# half or a fifth of the words; a code after 40 or 20 percent of them) and
# other sizes (16 and 64 MB) are timed, and 2,000 books of 50 to 200 KB are
# converted one process a file, against cp.
# The books are also converted with the program held to two cores
# (taskset -c 0,1), where the machine has more.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD

size_mb=${1:-256}
large_mb=${2:-1024}
small_mb=16
runs=${RUNS:-7}
file_runs=${FILE_RUNS:-3}
for n in "$size_mb" "$large_mb" "$runs" "$file_runs"; do
  [[ $n =~ ^[1-9][0-9]*$ ]] || { echo "usage: scripts/bench.sh [SIZE_MB [LARGE_MB]]" >&2; exit 2; }
done
# The coded files without a style start code are one element each, of 50 MB
# (plain words) and 64 MB (a short code every few bytes) at the full size,
# and shrink in proportion for quick runs.
no_style_mb=$(( size_mb * 50 / 256 ))
(( no_style_mb > 0 )) || no_style_mb=1
code_dense_mb=$(( size_mb / 4 ))
(( code_dense_mb > 0 )) || code_dense_mb=1

scripts/install_deps.sh cmake g++ ninja-build dos2unix time util-linux

# The programs and the document generator: the one native Release build
# (scripts/build_native.sh); the documents and runs in build/bench.
native=$root/build/native
build=$root/build/bench
echo "Building in $native (Release)"
scripts/build_native.sh generate_documents
mkdir -p "$build"

generator=$native/bench/generate_documents
mark2code=${MARK2CODE_PROGRAM:-$native/mark2code/mark2code}
code2mark=${CODE2MARK_PROGRAM:-$native/code2mark/code2mark}
base_mark2code=${BASELINE_MARK2CODE:-}
base_code2mark=${BASELINE_CODE2MARK:-}
for program in "$mark2code" "$code2mark" $base_mark2code $base_code2mark; do
  [ -x "$program" ] || { echo "no program at $program" >&2; exit 1; }
done

inputs=$build/inputs
work=$build/work
mkdir -p "$inputs" "$work"
rm -f "$work"/*
# Generated documents are kept for the next run while the generator is the
# same; the coded book is made anew by the mark2code being measured.
stamp=$(cksum <"$generator")
if [ "$(cat "$inputs/stamp" 2>/dev/null)" != "$stamp" ]; then
  rm -f "$inputs"/*
  echo "$stamp" >"$inputs/stamp"
fi

generate() {  # KIND MB FILE
  [ -s "$3" ] && return
  echo "Generating $(basename "$3")"
  "$generator" "$1" $(( $2 * 1024 * 1024 )) "$3"
}

# A converter's console and its warnings (the documents hold tags outside the
# table) go to one file, shown only when a run fails.
fail() {
  echo "FAILED: $*" >&2
  [ -s "$work/console.txt" ] && cat "$work/console.txt" >&2
  exit 1
}

run_copy() { cat "$1" >"$2"; }
# The file work each converter cannot avoid, done with no conversion: the
# I/O floor. cat copies inside the kernel (copy_file_range); a converter reads
# the text into its own memory and writes it back, as dd does, and code2mark
# does so three times, through two temp files that it then deletes.
run_mark2code_floor() { dd if="$1" of="$2" bs=64K status=none; }
run_code2mark_floor() {
  dd if="$1" of="$work/floor1.txt" bs=64K status=none &&
    dd if="$work/floor1.txt" of="$work/floor2.txt" bs=64K status=none &&
    dd if="$work/floor2.txt" of="$2" bs=64K status=none &&
    rm "$work/floor1.txt" "$work/floor2.txt"
}
run_unix2dos() { unix2dos -q -f <"$1" >"$2"; }
run_mark2code() { "$mark2code" "$1" "$2" >"$work/console.txt" 2>&1; }
# code2mark writes its temp files into the current directory: the work folder.
run_code2mark() { (cd "$work" && "$code2mark" "$1" "$2" >"$work/console.txt" 2>&1); }
# The same held to two cores; the copy it is compared with is not.
two_cores=(taskset -c 0,1)
run_mark2code_2cores() { "${two_cores[@]}" "$mark2code" "$1" "$2" >"$work/console.txt" 2>&1; }
run_code2mark_2cores() { (cd "$work" && "${two_cores[@]}" "$code2mark" "$1" "$2" >"$work/console.txt" 2>&1); }
# The same runs of the baseline builds.
run_mark2code_base() { "$base_mark2code" "$1" "$2" >"$work/console.txt" 2>&1; }
run_code2mark_base() { (cd "$work" && "$base_code2mark" "$1" "$2" >"$work/console.txt" 2>&1); }
run_mark2code_2cores_base() { "${two_cores[@]}" "$base_mark2code" "$1" "$2" >"$work/console.txt" 2>&1; }
run_code2mark_2cores_base() { (cd "$work" && "${two_cores[@]}" "$base_code2mark" "$1" "$2" >"$work/console.txt" 2>&1); }
has_baseline() {  # NAME
  [ "$1" = mark2code ] && [ -n "$base_mark2code" ] && return 0
  [ "$1" = code2mark ] && [ -n "$base_code2mark" ]
}

elapsed_us=0
measure() {  # PROGRAM INPUT: one timed run into a new file
  local output=$work/output.txt start
  rm -f "$output"  # untimed: every run, cat's too, creates its output
  start=${EPOCHREALTIME/./}
  "$1" "$2" "$output" || fail "$1 $2"
  elapsed_us=$(( ${EPOCHREALTIME/./} - start ))
}
load() { cut -d ' ' -f 1-3 /proc/loadavg; }

median() { printf '%s\n' "$@" | sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }
mb() { awk -v b="$(stat -c %s "$1")" 'BEGIN { printf "%.0f", b / 1048576 }'; }

# The speed targets the team set for 256 MB inputs, as the median time over
# that of cat: for mark2code a book and lines of "<" runs at most 1.5 times,
# every word in a tag at most 3 times, a book on two cores at most 3 times;
# for code2mark (it reads and writes the text three times) a book and links
# at most 3.5 times, a book on two cores at most 5 times, one element of
# plain words at most 6 times and one of short codes at most 8 times. A book
# is then also converted faster than unix2dos. "-" is a figure without a
# target.
mark2code_book_ratio=1.5
mark2code_long_lines_ratio=1.5
mark2code_tag_dense_ratio=3
mark2code_two_cores_ratio=3
code2mark_book_ratio=3.5
code2mark_two_cores_ratio=5
code2mark_links_ratio=3.5
code2mark_plain_element_ratio=6
code2mark_one_element_ratio=8

timing_rows=()
time_converter() {  # NAME INPUT_LABEL INPUT TARGET_RATIO MUST_BEAT_UNIX2DOS [RUN]
  local name=$1 label=$2 input=$3 target=$4 beat=$5 run=${6:-run_$1} i
  local converter=() copy=() dos=() floor=() base=() base_median=-
  echo "Timing $name on $label ($runs runs)"
  measure "$run" "$input"  # warm-up, and a check that it runs
  has_baseline "$name" && measure "${run}_base" "$input"
  sync
  for (( i = 0; i < runs; i++ )); do
    measure "$run" "$input"; converter+=("$elapsed_us")
    if has_baseline "$name"; then measure "${run}_base" "$input"; base+=("$elapsed_us"); fi
    measure run_copy "$input"; copy+=("$elapsed_us")
    measure run_unix2dos "$input"; dos+=("$elapsed_us")
    measure "run_${name}_floor" "$input"; floor+=("$elapsed_us")
  done
  has_baseline "$name" && base_median=$(median "${base[@]}")
  timing_rows+=("$name $label $(mb "$input") $(median "${converter[@]}") $(median "${copy[@]}") $(median "${dos[@]}") $(median "${floor[@]}") $target $beat $base_median")
  converter_us["$name $label"]=$(median "${converter[@]}")
  base_us["$name $label"]=$base_median
}
declare -A converter_us base_us

memory_rows=()
measure_memory() {  # NAME INPUT_LABEL INPUT LONGEST_ELEMENT_BYTES
  local name=$1 label=$2 input=$3 longest=$4 program
  [ "$name" = mark2code ] && program=$mark2code || program=$code2mark
  echo "Peak memory of $name on $label"
  (cd "$work" && /usr/bin/time -f %M -o "$work/rss.txt" "$program" "$input" "$work/output.txt" \
    >"$work/console.txt" 2>&1) || fail "$name $input"
  rm -f "$work/output.txt"
  memory_rows+=("$name $label $(mb "$input") $(cat "$work/rss.txt") $longest")
}

# The longest line of "zq67.txt": coded text joined into one element a line,
# a new element at every style start code.
longest_element() {
  perl -e '$/ = "|es~"; my $m = 0; while (<>) { $m = length if length > $m } print $m + 4' "$1"
}

book=$inputs/book-${size_mb}MB.txt
tag_dense=$inputs/tag-dense-${size_mb}MB.txt
long_lines=$inputs/long-lines-${size_mb}MB.txt
links=$inputs/link-codes-${size_mb}MB.bru
no_style=$inputs/no-style-codes-${no_style_mb}MB.bru
code_dense=$inputs/code-dense-${code_dense_mb}MB.bru
small_book=$inputs/book-${small_mb}MB.txt
large_book=$inputs/book-${large_mb}MB.txt
coded_book=$work/book-${size_mb}MB.bru
coded_small_book=$work/book-${small_mb}MB.bru
coded_large_book=$work/book-${large_mb}MB.bru

generate book "$size_mb" "$book"
generate tag-dense "$size_mb" "$tag_dense"
generate long-lines "$size_mb" "$long_lines"
generate link-codes "$size_mb" "$links"
generate no-style-codes "$no_style_mb" "$no_style"
generate code-dense "$code_dense_mb" "$code_dense"
generate book "$small_mb" "$small_book"

# Mixes of other densities at the full size, and of the standard densities at
# the smaller sizes: NAME KIND MB for each.
mixes=()
for density in 50 20; do mixes+=("tag-dense-$density tag-dense-$density $size_mb"); done
for density in 40 20; do mixes+=("code-dense-$density code-dense-$density $code_dense_mb"); done
for mix_mb in 16 64; do
  (( mix_mb < size_mb )) || continue
  mixes+=("tag-dense tag-dense $mix_mb" "code-dense code-dense $mix_mb")
done
for mix in "${mixes[@]}"; do
  read -r _ kind mix_size <<<"$mix"
  case $kind in tag-dense*) extension=txt ;; *) extension=bru ;; esac
  generate "$kind" "$mix_size" "$inputs/$kind-${mix_size}MB.$extension"
done

# The many small books: 2,000 of 50 to 200 KB, as markup text and coded.
small_books=$inputs/small-books
small_count=2000
if [ ! -s "$small_books/stamp" ]; then
  echo "Generating $small_count small books"
  rm -rf "$small_books"
  mkdir -p "$small_books/markup" "$small_books/coded"
  for (( i = 0; i < small_count; i++ )); do
    "$generator" book $(( (50 + (i * 37) % 151) * 1024 )) "$small_books/markup/$i.txt"
    "$mark2code" "$small_books/markup/$i.txt" "$small_books/coded/$i.bru" >/dev/null 2>&1 ||
      fail "mark2code $small_books/markup/$i.txt"
  done
  echo done >"$small_books/stamp"
fi

# Two cores to hold the programs to, where there are more.
held=no
(( $(nproc) > 2 )) && "${two_cores[@]}" true 2>/dev/null && held=yes

load_before=$(load)
time_converter mark2code book "$book" "$mark2code_book_ratio" yes
[ $held = yes ] &&
  time_converter mark2code book-2-cores "$book" "$mark2code_two_cores_ratio" no run_mark2code_2cores
time_converter mark2code tag-dense "$tag_dense" "$mark2code_tag_dense_ratio" no
time_converter mark2code long-lines "$long_lines" "$mark2code_long_lines_ratio" no
echo "Coding the book with mark2code"
run_mark2code "$book" "$coded_book" || fail "mark2code $book"
time_converter code2mark coded-book "$coded_book" "$code2mark_book_ratio" yes
[ $held = yes ] && time_converter code2mark coded-book-2-cores "$coded_book" "$code2mark_two_cores_ratio" no run_code2mark_2cores
rm -f "$coded_book"
time_converter code2mark no-style-codes "$no_style" "$code2mark_plain_element_ratio" no
time_converter code2mark code-dense "$code_dense" "$code2mark_one_element_ratio" no
time_converter code2mark link-codes "$links" "$code2mark_links_ratio" no
for mix in "${mixes[@]}"; do
  read -r _ kind mix_size <<<"$mix"
  case $kind in
    tag-dense*) time_converter mark2code "$kind-${mix_size}MB" "$inputs/$kind-${mix_size}MB.txt" \
                  "$mark2code_tag_dense_ratio" no ;;
    *) time_converter code2mark "$kind-${mix_size}MB" "$inputs/$kind-${mix_size}MB.bru" \
         "$code2mark_one_element_ratio" no ;;
  esac
done

# One process a file: each round converts every small book into a new,
# empty folder (emptied before the round, untimed), alternating with cp.
file_rows=()
# PROGRAM converts every book of FOLDER into the new, empty folder; prints
# the microseconds the round took, or fails with the book that failed on
# "$work/console.txt".
convert_round() {  # PROGRAM FOLDER EXTENSION
  local program=$1 folder=$2 out_ext=$3 start
  rm -rf "$work/files" && mkdir "$work/files"
  start=${EPOCHREALTIME/./}
  (cd "$work/files" && for f in "$folder"/*; do
    "$program" "$f" "${f##*/}.$out_ext" >/dev/null 2>&1 || { echo "$f"; exit 1; }
  done) >"$work/console.txt" || return 1
  echo $(( ${EPOCHREALTIME/./} - start ))
}
per_file() {  # PROGRAM_NAME FOLDER EXTENSION: median time of a round
  local name=$1 folder=$2 out_ext=$3 round start took
  local converter=() copy=() base=() program base_program base_median=-
  [ "$name" = mark2code ] && program=$mark2code || program=$code2mark
  [ "$name" = mark2code ] && base_program=$base_mark2code || base_program=$base_code2mark
  echo "Timing $name on $small_count small books, a process each ($file_runs rounds)"
  for (( round = 0; round <= file_runs; round++ )); do
    took=$(convert_round "$program" "$folder" "$out_ext") || fail "$name on a small book"
    (( round == 0 )) || converter+=("$took")
    if [ -n "$base_program" ]; then
      took=$(convert_round "$base_program" "$folder" "$out_ext") || fail "baseline $name on a small book"
      (( round == 0 )) || base+=("$took")
    fi
    rm -rf "$work/files" && mkdir "$work/files"
    start=${EPOCHREALTIME/./}
    (cd "$work/files" && for f in "$folder"/*; do cp "$f" "${f##*/}.$out_ext" || exit 1; done) ||
      fail "cp of a small book"
    (( round == 0 )) || copy+=($(( ${EPOCHREALTIME/./} - start )))
  done
  rm -rf "$work/files"
  [ -n "$base_program" ] && base_median=$(median "${base[@]}")
  file_rows+=("$name $(median "${converter[@]}") $(median "${copy[@]}") $base_median")
}
per_file mark2code "$small_books/markup" bru
per_file code2mark "$small_books/coded" htm
load_after=$(load)

generate book "$large_mb" "$large_book"
measure_memory mark2code "book" "$small_book" -
measure_memory mark2code "book" "$large_book" -
measure_memory mark2code tag-dense "$tag_dense" -
measure_memory mark2code long-lines "$long_lines" -
run_mark2code "$small_book" "$coded_small_book" || fail "mark2code $small_book"
run_mark2code "$large_book" "$coded_large_book" || fail "mark2code $large_book"
measure_memory code2mark coded-book "$coded_small_book" -
measure_memory code2mark coded-book "$coded_large_book" -
rm -f "$coded_small_book" "$coded_large_book"
measure_memory code2mark no-style-codes "$no_style" "$(longest_element "$no_style")"
measure_memory code2mark code-dense "$code_dense" "$(longest_element "$code_dense")"
measure_memory code2mark link-codes "$links" "$(longest_element "$links")"
# The large book is only for the memory figures; it is quick to make again.
rm -f "$large_book" "$work"/*

echo
echo "Machine: $(nproc) cores; medians of $runs runs, each program in turn on the same input"
echo "Every timed run writes a new file: its output (cat's too) is deleted before the run, untimed"
echo "Load (/proc/loadavg, 1, 5 and 15 minutes): $load_before before the timings, $load_after after"
printf '%s\n' "${timing_rows[@]}" | awk '
  BEGIN {
    printf "%-10s %-19s %5s %10s %7s %9s %9s %6s %7s %6s %6s %4s %9s %7s\n", "converter", "input", "MB",
      "converter", "cat", "unix2dos", "I/O floor", "ratio", "target", "floor", "vs u2d", "met",
      "baseline", "vs base"
  }
  {
    conv = $4 / 1e6; copy = $5 / 1e6; dos = $6 / 1e6; floor = $7 / 1e6; ratio = conv / copy
    if ($8 == "-") { target = "-"; met = "-" } else {
      target = "<=" $8; met = (ratio <= $8 && ($9 != "yes" || conv < dos)) ? "yes" : "NO"
    }
    if ($10 == "-") { base = "-"; versus = "-" } else {
      base = sprintf("%.3fs", $10 / 1e6); versus = sprintf("%.2f", $4 / $10)
    }
    printf "%-10s %-19s %5d %9.3fs %6.3fs %8.3fs %8.3fs %6.2f %7s %6.2f %6.2f %4s %9s %7s\n", $1, $2, $3,
      conv, copy, dos, floor, ratio, target, floor / copy, conv / dos, met, base, versus
  }'
echo "ratio and floor: converter and I/O floor over cat; vs u2d: converter over unix2dos"
echo "baseline: the baseline build (BASELINE_MARK2CODE, BASELINE_CODE2MARK) in the same runs; vs base: converter over it"
[ $held = yes ] && echo "2 cores: the converter held to cores 0 and 1 (taskset -c 0,1); cat, unix2dos and the floor are not"
# The cost of one tag or code where they are densest: the converter's median
# time over their count ("<" in the tag-dense text, "|" in the code-dense one).
per_item() {  # NAME LABEL INPUT CHARACTER WHAT
  local count
  count=$(tr -cd "$4" <"$3" | wc -c)
  awk -v us="${converter_us["$1 $2"]}" -v base="${base_us["$1 $2"]}" -v n="$count" -v what="$5" \
    -v name="$1" -v label="$2" 'BEGIN {
      printf "%s on %s: %d %s, %.0f ns a %s", name, label, n, what "s", us * 1000 / n, what
      if (base != "-") printf " (baseline %.0f ns)", base * 1000 / n
      printf "\n"
    }'
}
per_item mark2code tag-dense "$tag_dense" '<' tag
per_item code2mark code-dense "$code_dense" '|' code

# The many small books: a process a file, against cp of each file.
echo
echo "$small_count books of 50 to 200 KB, one process a file, medians of $file_runs rounds:"
printf '%s\n' "${file_rows[@]}" | awk -v n="$small_count" '
  {
    printf "%s: %.2f ms a file, cp %.2f ms a file, ratio %.2f", $1, $2 / n / 1000, $3 / n / 1000, $2 / $3
    if ($4 != "-") printf "; baseline %.2f ms a file, ratio %.2f, converter over it %.2f", $4 / n / 1000, $4 / $3, $2 / $4
    printf "\n"
  }'

# The memory target: at most 16 MB of peak resident memory on any input, and
# for code2mark the longest element on top, since a line of "zq67.txt" is held
# whole.
echo
echo "Peak resident memory (MB = 2^20 bytes); longest element: longest line of \"zq67.txt\""
printf '%s\n' "${memory_rows[@]}" | awk -v base_mb=16 '
  BEGIN { printf "%-10s %-15s %6s %10s %15s %9s %5s\n", "converter", "input", "MB", "peak RSS", "longest elem.", "target", "met" }
  {
    rss = $4 / 1024
    if ($5 == "-") { longest = "-"; limit = base_mb } else { longest = sprintf("%.2f", $5 / 1048576); limit = base_mb + $5 / 1048576 }
    printf "%-10s %-15s %6d %9.1f %15s %9s %5s\n", $1, $2, $3, rss, longest, sprintf("<=%.1f", limit),
      rss <= limit ? "yes" : "NO"
  }'
