#!/bin/sh
# Prints every shipped template for a calculated estimate of the shipped catalogue, as CI does:
# create the databases, add one estimate, calculate it, print each template to PDF and read the
# text back. Prints "printed N templates" only when every one succeeded.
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
  echo "== $(basename "$t")"
  pdftotext -layout "$d/out.pdf" - | tr '\240' ' ' | sed 's/\xc2\xa0/ /g'
  n=$((n + 1))
done
echo "printed $n templates"
