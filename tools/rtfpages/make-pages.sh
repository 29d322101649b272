#!/usr/bin/env bash
# Makes the word-processor pages that the rich-text tests read, with the
# tools that write such pages, and the words the word processor prints of
# each page:
#   - templates that LibreOffice ships (Debian package libreoffice-common,
#     MPL-2.0), saved as RTF by LibreOffice;
#   - the HTML pages of tests/rtf/pages/sources, saved as RTF by LibreOffice;
#   - the Markdown and HTML pages there, written as RTF by pandoc.
# For each page NAME it writes NAME.rtf and NAME.txt: the text pdftotext
# reads from the PDF that LibreOffice prints of NAME.rtf, its sheets
# separated by form feeds. The tests compare the words with Kelvaro's own
# print, so they need neither LibreOffice nor pandoc.
#
#   bash tools/rtfpages/make-pages.sh [OUTPUT_DIRECTORY]
#
# Needs soffice (libreoffice-writer), pandoc and pdftotext (poppler-utils).
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
sources=$root/tests/rtf/pages/sources
out=${1:-$root/tests/rtf/pages}
templates=/usr/lib/libreoffice/share/template/common
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/in" "$work/rtf" "$work/pdf" "$out"
soffice() { command soffice -env:UserInstallation="file://$work/profile" --headless "$@" >/dev/null 2>&1; }

# Templates with text boxes, fields, headers, tables and outline headings,
# each well under 100 KB as RTF.
for template in offimisc/Businesscard-with-logo wizard/fax/bus-classic_f wizard/letter/off-office_l \
  personal/Resume1page wizard/agenda/1simple; do
  cp "$templates/$template.ott" "$work/in/lo-$(basename "$template").ott"
done
for page in "$sources"/*.html; do
  cp "$page" "$work/in/lo-$(basename "$page")"
done
soffice --convert-to rtf --outdir "$work/rtf" "$work"/in/*.ott
soffice --infilter="HTML (StarWriter)" --convert-to rtf --outdir "$work/rtf" "$work"/in/*.html

for page in "$sources"/*.md "$sources"/*.html; do
  name=$(basename "${page%.*}")
  pandoc --standalone --to rtf --output "$work/rtf/pandoc-$name.rtf" "$page"
done

soffice --convert-to pdf --outdir "$work/pdf" "$work"/rtf/*.rtf
for page in "$work"/rtf/*.rtf; do
  name=$(basename "$page" .rtf)
  cp "$page" "$out/$name.rtf"
  pdftotext -enc UTF-8 "$work/pdf/$name.pdf" "$out/$name.txt"
done
