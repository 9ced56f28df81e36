#!/bin/sh
# Prints every shipped template for a calculated estimate of the shipped catalogue, as CI does:
# create the databases, add one estimate, calculate it, print each template to PDF and read the
# text back. Prints "printed N templates" only when every one succeeded and the estimate shows
# its stored total, VAT and total in words.
# Arguments: velta2-cli, the templates folder, the estimate's SQL.
cli=$1 templates=$2 sql=$3
d=$(mktemp -d) || exit 1
trap 'rm -rf "$d"' EXIT
"$cli" create-databases "$d" >/dev/null || exit 1
iconv -f UTF-8 -t CP1251 "$sql" | isql-fb -user SYSDBA -ch WIN1251 "$d/velta.fdb" -q >/dev/null || exit 1
"$cli" calculate --workdir "$d" --estimate 1 || exit 1
n=0
for t in "$templates"/*.fr3; do
  "$cli" print "$t" --workdir "$d" --estimate 1 --pdf "$d/out.pdf" >/dev/null || { echo "failed: $t"; exit 1; }
  pdftotext -layout "$d/out.pdf" "$d/$(basename "$t" .fr3).txt" || exit 1
  n=$((n + 1))
done
# The estimate shows the stored total and VAT and the total in words (thin spaces as plain ones).
text=$(sed 's/\xc2\xa0/ /g' "$d/Смета.txt")
for want in "Всього до сплати: *4 255,67" "ПДВ 20 %: *709,28" \
    "Чотири тисячі двісті п\`ятдесят п\`ять гривень 67 копійок"; do
  echo "$text" | grep -q "$want" || { echo "Смета.fr3 lacks: $want"; echo "$text"; exit 1; }
done
echo "printed $n templates"
