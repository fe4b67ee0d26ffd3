#!/usr/bin/env bash
# Writes what `wuge-cli --suggest` prints for a fixed set of requests into DIR, one file each, so
# that two builds can be compared byte for byte (diff -r) after a change meant to keep the output.
# usage: bench/suggest_outputs.sh BUILD_BIN DIR
set -euo pipefail
bin=$1
out=$2
mkdir -p "$out"
n=0
run() {
    n=$((n + 1))
    # The usage text names the program by its path: shown without it.
    local status=0
    "$bin/wuge-cli" "$@" > "$out/$n.raw" 2>&1 || status=$?
    sed "s#$bin/##" "$out/$n.raw" > "$out/$n.txt"
    rm "$out/$n.raw"
    echo "exit $status" >> "$out/$n.txt"
}
for surname in 李 王 张 陈 欧阳 司马 胡 林 赵 上官 薛 皇甫; do
    run --suggest "$surname" --top 300
done
run --suggest 李 --gender 男 --top 2000
run --suggest 王 --gender 女 --length 1 --top 400
run --suggest 张 --fixed 德 --top 500
run --suggest 陈 --fixed 嘉 --position 2 --gender 女 --top 500
run --suggest 刘 --fixed 龘 --top 200
run --suggest 欧阳 --exclude 子涵浩 --top 500
run --suggest 司马 --classics --top 300
run --suggest 胡 --classics --gender 女 --length 1
run --suggest 林 --unfiltered --top 3000
run --suggest 赵 --born 2024-03-05T08:30 --gender 男 --top 300
run --suggest 郑 --elements 木水 --top 300
run --suggest 李 --json --top 1500
run --suggest 上官 --json --classics --gender 男 --top 200
run --suggest 钱 --length 1 --unfiltered
run --suggest 孙 --gender 女
run --suggest 㐀 --top 10
run --suggest 李 --fixed a --top 10
run --rules standard --suggest 欧阳 --top 300
run --rules standard --suggest 李 --fixed 德 --gender 女 --top 300
run --rules standard --suggest 司马 --length 1
