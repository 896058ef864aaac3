#!/usr/bin/env bash
# Runs two builds of both programs on the same fixtures, each case in a fresh
# folder of its own, and compares every file each run leaves, its console
# text and its exit status, byte for byte. Used to hold the Windows build
# (under Wine) to the Linux build. Prints "ok: ..." or "FAILED: ...".
#
#   compare_builds.sh WORK_DIR SAMPLE
# with REFERENCE_MARK2CODE, REFERENCE_CODE2MARK (commands of the reference
# build) and CANDIDATE_MARK2CODE, CANDIDATE_CODE2MARK (commands of the build
# under test, a launcher such as "wine" first if needed) in the environment.
set -euo pipefail

work=$1
sample=$(realpath "$2")
rm -rf "$work"
mkdir -p "$work"

# Lines that Wine itself writes to standard error ("0024:fixme:...",
# "wine: ...", the wine32 hint of Debian's wrapper) are not the program's.
filter_launcher_noise() {
  grep -avE '^[0-9a-f]{4}:(fixme|err|warn|trace):|^wine: |wine32 is missing|multiarch needs|dpkg --add-architecture|apt-get install wine32' || true
}

# run PROGRAM ARG...: runs mark2code or code2mark of the current side in the
# current folder and records console, errors and status as CASE.runN.* beside
# the case's folder.
run() {
  local program=$1
  shift
  local command
  if [ "$side" = reference ]; then
    [ "$program" = mark2code ] && command=$REFERENCE_MARK2CODE || command=$REFERENCE_CODE2MARK
  else
    [ "$program" = mark2code ] && command=$CANDIDATE_MARK2CODE || command=$CANDIDATE_CODE2MARK
  fi
  run_index=$((run_index + 1))
  local record=$work/$side/$case_name.run$run_index
  local status=0
  # shellcheck disable=SC2086  # the command may hold a launcher word
  $command "$@" > "$record.console" 2> "$record.errors.raw" < /dev/null || status=$?
  echo "$program $* -> $status" > "$record.status"
  # The system's own words for a failure differ between the systems
  # ("No such file or directory", "The system cannot find the file
  # specified."): the reason after "cannot ACTION 'NAME'...: " is compared
  # as present, not word for word.
  filter_launcher_noise < "$record.errors.raw" |
    sed -E "s/^((mark2code|code2mark): cannot [a-z]+ '[^']*'( in the current folder)?): .+$/\1: (reason)/" \
      > "$record.errors"
  rm -f "$record.errors.raw"
}

crlf() { printf '%s' "$1" | sed 's/$/\r/'; }

# The cases. Each is a function run once in the folder of each side; file
# names are relative, so both sides print the same names.
case_sample_round_trip() {
  cp "$sample" book.txt
  run mark2code book.txt book.bru
  run code2mark book.bru book2.txt
  run code2mark book.bru book3.txt all
  run mark2code book2.txt book4.bru
}
case_listings() {
  for last in '?' '??' 'x?y' '???' 'in.txt out.txt ?' 'in.txt out.txt ??'; do
    # shellcheck disable=SC2086  # split the multi-word cases on purpose
    run mark2code $last
  done
  for last in '?' '??' 'in.bru out.txt ?' 'in.bru out.txt x?y'; do
    # shellcheck disable=SC2086
    run code2mark $last
  done
  run mark2code '?' in.txt out.txt
}
case_argument_errors() {
  printf '<p>x\n' > in.txt
  printf '|es~para. x\n' > in.bru
  for program in mark2code code2mark; do
    input=in.txt
    [ $program = code2mark ] && input=in.bru
    run $program
    run $program $input
    run $program missing.txt out.txt
    mkdir -p folder
    run $program folder out.txt
    run $program $input no/such/folder/out.txt
  done
  run mark2code in.txt in.txt
  run mark2code in.txt ./in.txt
  printf 'keep\n' > zq67.txt
  run code2mark zq67.txt out.txt
  run code2mark in.txt zq69.txt
  run code2mark in.txt ./zq67.txt
}
case_temp_file_in_the_way() {
  printf '|es~para. x\n' > in.bru
  mkdir zq67.txt
  run code2mark in.bru out.txt
  rmdir zq67.txt
  mkdir zq69.txt
  run code2mark in.bru out2.txt
}
case_line_ends_and_bytes() {
  crlf $'<h1>Title\nbody\n<p>one\n<p para>two' > crlf.txt
  printf '<p>one\ntwo\x1a<p>never\n' > ctrlz.txt
  printf 'ab\0cd\nlone\rcr\n\xe9t\xe9 \xff\x80\n<p>last' > bytes.txt
  printf '' > empty.txt
  for name in crlf ctrlz bytes empty; do
    run mark2code $name.txt $name.bru
    run code2mark $name.bru $name.back.txt
    run code2mark $name.txt $name.direct.txt
  done
  crlf $'|es~para. one\n|es~h1. two\x1a|es~para. never' > coded.bru
  run code2mark coded.bru coded.txt
}
case_inputs_screened() {
  printf '\xff\xfe<\0p\0>\0' > utf16.txt
  printf 'PK\3\4\24\0\6\0' > book.docx
  printf '%%PDF-1.4\n' > book.pdf
  printf '\xef\xbb\xbf<title>A Book\n<h1>One\n' > marked.txt
  printf '|es~para. Hello|ee~para.\n' > coded.bru
  for program in mark2code code2mark; do
    for input in utf16.txt book.docx book.pdf marked.txt coded.bru; do
      run $program $input $input.$program.out
    done
  done
  run code2mark marked.txt.mark2code.out marked.back.txt
}
case_warnings() {
  printf '<pgnum>1\n<p>a <foo>b</foo> <fran\xe7ais> <x\x01y>\n<t1><t2><t3><t4><t5><t6><t7><t8><t9><t10><t11>\nx\0y\n<p>z\x1arest\n' > tags.txt
  run mark2code tags.txt tags.bru
  printf '|es~para. \x93Stop.\x94 She\nfalling.\xe2\x80\x9d\na\0b\nc\x1ad\n' > periods.bru
  run code2mark periods.bru periods.txt
}
case_long_lines() {
  { printf '<p>'; head -c 20000 /dev/zero | tr '\0' 'a'; printf '\n'; } > long.txt
  run mark2code long.txt long.bru
  run code2mark long.bru long.back.txt
}
case_names_with_blanks_and_letters() {
  mkdir -p 'my books' 'Bücher für alle'
  cp "$sample" 'my books/a book.txt'
  cp "$sample" 'Bücher für alle/Ærø — 目录 ✓.txt'
  run mark2code 'my books/a book.txt' 'my books/a book.bru'
  run code2mark 'my books/a book.bru' 'my books/back again.txt'
  run mark2code 'Bücher für alle/Ærø — 目录 ✓.txt' 'Bücher für alle/Ærø.bru'
  run code2mark 'Bücher für alle/Ærø.bru' 'Bücher für alle/zurück.txt'
  run mark2code 'Bücher für alle/fehlt.txt' out.bru
  run code2mark 'Bücher für alle/fehlt.bru' out.txt
}
case_temp_file_through_a_folder_named_in_other_letters() {
  mkdir 'Bücher'
  cd 'Bücher'
  printf '|es~para. x\n' > in.bru
  run code2mark in.bru '../Bücher/zq67.txt'
  run code2mark in.bru '../Bücher/./zq69.txt'
}
case_no_wildcards() {
  printf '<p>x\n' > in.txt
  printf '|es~para. x\n' > in.bru
  run mark2code 'in*.txt' out.bru
  run code2mark '*.bru' out.txt
  run mark2code 'i?.txt'
  run code2mark 'i?.bru' out.txt '*'
}

cases=$(declare -F | awk '{print $3}' | grep '^case_')
for side in reference candidate; do
  for function in $cases; do
    case_name=${function#case_}
    run_index=0
    mkdir -p "$work/$side/$case_name"
    (set -f; cd "$work/$side/$case_name" && $function)
  done
done

if diff -r "$work/reference" "$work/candidate" > "$work/differences.txt"; then
  runs=$(find "$work/reference" -name '*.status' | wc -l)
  files=$(find "$work/reference" -type f | wc -l)
  echo "ok: the builds agree byte for byte: $runs runs, $files files compared"
else
  echo "FAILED: the builds differ:"
  head -c 20000 "$work/differences.txt"
  exit 1
fi
