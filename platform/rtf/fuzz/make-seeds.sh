#!/usr/bin/env bash
# Writes pages that once froze or exhausted the reader into the directory
# given, as seeds of the fuzzer: huge spacing, long paragraphs and words,
# cells without rows, many fonts and formats, large pictures. Each is cut to
# the fuzzer's largest input (65536 bytes), which libFuzzer would do anyway.
set -eu # no pipefail: "yes | head" ends "yes" with SIGPIPE
out=${1:?usage: make-seeds.sh DIRECTORY}
mkdir -p "$out"

# page NAME COUNT PIECE: "{\rtf1 " + COUNT times PIECE + "}", cut to 64 KB.
page() {
  { printf '{\\rtf1 '; yes -- "$3" | head -n "$2" | tr -d '\n'; printf '}'; } | head -c 65536 >"$out/$1.rtf"
}

page space-before-22in 4000 '\sb31680 x\par'
page space-before-1in 6000 '\sb1440 x\par'
page short-paragraphs 20000 'x\par'
page long-paragraph 20000 'xxx '
page long-word 1 "$(head -c 65000 /dev/zero | tr '\0' x)"
page cells-without-row 10000 '\cell'
page cells-in-rows 3000 '\trowd\cellx100\intbl a\cell\row'
page huge-font-one-per-line 4000 '\fs3276 x'
page narrow-cells 3000 '\trowd\cellx1\intbl abcdef\cell\row'
page exact-lines 2000 '\sl-31680\slmult0 x\par'
page proportional-lines 2000 '\sl31680\slmult1 x\par'
{ printf '{\\rtf1{\\fonttbl'; for i in $(seq 1 3000); do printf '{\\f%d F%d;}' "$i" "$i"; done; printf '}x}'; } | head -c 65536 >"$out/many-fonts.rtf"
{ printf '{\\rtf1 '; for i in $(seq 1 5000); do printf '\\fs%d x' $((i % 3000 + 2)); done; printf '}'; } | head -c 65536 >"$out/many-formats.rtf"
page forced-breaks 4000 '\sl-31680\fs2\line '
page combining-accents 60000 '\u769?'
page text-boxes 300 'a{\shp{\*\shpinst{\sp{\sn shapeType}{\sv 202}}{\shptxt\pard in a box\par}}{\shprslt copy}}b\par'
page text-boxes-in-cells 300 '\trowd\cellx2000\intbl a{\shp{\*\shpinst{\shptxt\pard boxed\par}}}\cell\row'
page footnotes 2000 'x{\super\chftn}{\footnote\pard{\super\chftn} note{\footnote inner}\par}'
page headers 500 '{\header\pard Head\par}{\footerf Foot}{\headerl L}\titlepg\facingp body\par'
page fields 1000 '{\field{\*\fldinst MACROBUTTON NoMacro [Name]}{\fldrslt r}}'
page list-text 3000 '{\listtext\pard\plain \tab}Heading\par'
page word-processor-format 2000 '\caps a\scaps b\dbch\af1 c\loch d\cbpat2 e\par'
page cell-formats 500 '\trowd\clvertalc\clcbpat1\cellx1000\clvertalb\cellx2000{{\pard\intbl\qr $1\par}\cell}\intbl b\cell'
page wide-tables 300 '\trowd\cellx5000\cellx9000\cellx13000\intbl a b c\cell d e\cell f\cell\row'
page paragraph-borders 1000 '\pard\brdrt\brdrs\brdrw15\brsp40 a\par\pard\box\brdrdb\brdrcf1 b\par\pard\brdrb\brdrhair\brdrbtw\brdrs\par c\par'
page merged-cells 300 '\trowd\cellx2000\cellx4000\cellx6000\intbl a\cell b\cell c\cell\row\trowd\cellx5900\intbl d\cell\row\trowd\cellx3877\cellx6000\intbl e\cell f\cell\row'
page placeholder-fields 1000 '{\field\fldlock{\*\fldinst  DOCVARIABLE Fax }{\fldrslt }}#faxconst# {\field{\*\fldinst  PAGE \\* ARABIC }{\fldrslt 1}}\par'
page page-margins 2000 '\margl999999\margr-5\margt0\margb2147483647 x'
# Drawings, pictures left out, list tables, SYMBOL fields and font families.
page drawings 300 'a{\shp{\*\shpinst\shpleft0\shptop0\shpright31680\shpbottom31680{\sp{\sn wzDescription}{\sv alt}}{\sp{\sn pib}{\sv {\pict\wmetafile8\picw99999\pich99999 01}}}}{\shprslt{\pict\emfblip 01}}}b'
page metafile-placeholders 3000 '{\pict\wmetafile8\picwgoal31680\pichgoal31680 01}'
{ printf '{\\rtf1{\\*\\listtable'; for i in $(seq 1 300); do printf '{\\list{\\listlevel\\levelnfc%d{\\leveltext\\'"'"'09\\'"'"'00.\\'"'"'01.\\'"'"'02.\\'"'"'08;}}\\listid%d}' $((i % 5)) "$i"; done
  printf '}{\\*\\listoverridetable'; for i in $(seq 1 300); do printf '{\\listoverride\\listid%d\\ls%d}' "$i" "$i"; done
  printf '}'; for i in $(seq 1 3000); do printf '\\pard\\ls%d\\ilvl%d x\\par' $((i % 300 + 1)) $((i % 9)); done; printf '}'; } | head -c 65536 >"$out/list-table.rtf"
page symbol-fields 2000 '{\field{\*\fldinst SYMBOL 0xF0E0 \\f "Wingdings" \\s 20}{\fldrslt }}\chpgn\deftab1'
page font-kinds 1 "{\\fonttbl$(for i in $(seq 1 900); do printf '{\\f%d\\froman{\\*\\falt Alt%d}F%d;}' "$i" "$i" "$i"; done)}x"
# Large plain pictures compress well; ImageMagick makes them when it is there.
if command -v convert >/dev/null; then
  hex=$(convert -size 2048x2048 xc:white png:- | od -An -v -tx1 | tr -d ' \n')
  printf '{\\rtf1 {\\pict\\pngblip %s}{\\pict\\pngblip %s}}' "$hex" "$hex" | head -c 65536 >"$out/large-pictures.rtf"
fi
