#!/usr/bin/env bash
# One version everywhere: the newest entry of debian/changelog is the
# project's version; the metainfo lists every upstream version of the
# changelog, newest first, each with the date of its first entry; each
# manual page gives the project's version and the newest entry's month. The
# changelog is read here with dpkg's own reader, not the build's.
#
# usage: check_versions.sh <changelog> <project version> <metainfo> <manual page>...
#        (manual pages compressed or not)
set -euo pipefail
changelog=$1 version=$2 metainfo=$3
shift 3
failed=0
months=(January February March April May June July August September October November December)

# "VERSION DAY MON YEAR" of each entry, newest first, the epoch and the Debian
# revision taken off the version.
entries=$(dpkg-parsechangelog -l "$changelog" --format rfc822 --all |
  awk '/^Version: / {v = $2; sub(/^[0-9]+:/, "", v); sub(/-[^-]*$/, "", v)}
       /^Date: / {print v, $3, $4, $5}')
newest=$(head -n 1 <<<"$entries")
read -r newest_version day month year <<<"$newest"
if [ "$newest_version" != "$version" ]; then
  echo "the changelog's newest entry is $newest_version, the project's version is $version"
  failed=1
fi

# The releases the metainfo has to list.
expected=$(awk 'BEGIN {split("Jan Feb Mar Apr May Jun Jul Aug Sep Oct Nov Dec", m)
                       for (i in m) n[m[i]] = i}
                {d[$1] = sprintf("%s-%02d-%02d", $4, n[$3], $2)
                 if (!($1 in seen)) {seen[$1] = 1; order[++count] = $1}}
                END {for (i = 1; i <= count; i++) print order[i], d[order[i]]}' <<<"$entries")
listed=$(grep -o '<release [^>]*>' "$metainfo" |
  sed -n 's/.*version="\([^"]*\)".*date="\([^"]*\)".*/\1 \2/p')
if [ "$listed" != "$expected" ]; then
  printf 'the metainfo %s lists the releases\n%s\nthe changelog has\n%s\n' "$metainfo" "$listed" "$expected"
  failed=1
fi

for month_index in "${!months[@]}"; do
  case ${months[$month_index]} in "$month"*) month_name=${months[$month_index]} ;; esac
done
for page in "$@"; do
  th=$(zcat -f "$page" | grep -m 1 '^\.TH ')
  want="\"$month_name $year\" \"Kelvaro $version\""
  if [[ "$th" != *" $want "* ]]; then
    echo "manual page $page: $th; expected the date and version $want"
    failed=1
  fi
done

[ "$failed" -eq 0 ] || { echo FAILED; exit 1; }
echo "version $version: $(wc -l <<<"$expected") release(s) in the metainfo," \
  "the manual pages of $month_name $year"
