#!/bin/sh
# Draws the window's pictures into app/window/resources: the banner, the calculate button's
# monitor and the program icon. The PNGs are committed; run this again only to change them.
# Needs ImageMagick and the WenQuanYi Micro Hei font (fonts-wqy-microhei).
set -eu

out="$(dirname "$0")/../app/window/resources"
font=/usr/share/fonts/truetype/wqy/wqy-microhei.ttc
# Strip metadata and timestamps so that a rerun gives identical files.
png="-depth 8 -strip -define png:exclude-chunks=date,time"

# Banner, 518 x 57: a site header above a navigation bar. The picture control shows only the
# left 513 columns, so everything is drawn within those and the last 5 columns stay plain
# background: the backgrounds are vertical gradients, the same in every column.
convert -size 518x36 gradient:'#7a1712-#b8321f' \
    -font "$font" -fill '#ffe9a8' -pointsize 20 -annotate +14+26 '五格姓名网' \
    -fill '#f6d7c2' -pointsize 11 -annotate +132+25 '姓名五格剖象 · 三才配置 · 数理吉凶' \
    -fill '#ffe9a8' -draw 'circle 488,18 488,8' -fill '#b8321f' -draw 'circle 488,18 488,12' \
    \( -size 518x21 gradient:'#fbf1d3-#ecd69a' \
       -fill '#9c6b1e' -draw 'line 0,0 517,0' \
       -font "$font" -fill '#5a2a0c' -pointsize 12 \
       -annotate +16+15 '首页' -annotate +68+15 '姓名测试' -annotate +144+15 '宝宝起名' \
       -annotate +220+15 '八字算命' -annotate +296+15 '生肖运程' -annotate +372+15 '周公解梦' \
       -annotate +448+15 '在线论坛' \
       -fill '#b58a3c' -draw 'line 54,5 54,16' -draw 'line 130,5 130,16' -draw 'line 206,5 206,16' \
       -draw 'line 282,5 282,16' -draw 'line 358,5 358,16' -draw 'line 434,5 434,16' \) \
    -append $png "$out/banner.png"

# The calculate button's picture, 28 x 26: a monitor with a lit screen on a stand.
convert -size 28x26 xc:none \
    -fill '#d8d4cc' -stroke '#55524c' -draw 'roundrectangle 1,1 26,19 2,2' \
    -stroke none -fill '#1f4fa8' -draw 'rectangle 4,4 23,16' \
    -fill '#5f95e8' -draw 'rectangle 5,5 22,9' \
    -fill '#e6f0ff' -draw 'rectangle 6,6 12,6' -draw 'rectangle 6,8 16,8' \
    -fill '#8c8880' -draw 'rectangle 11,20 16,22' \
    -fill '#b4b0a8' -stroke '#55524c' -draw 'rectangle 6,23 21,24' \
    $png "$out/monitor.png"

# The program icon: the character 名 on a red seal. The window uses every size, and the
# installation puts each into the icon theme, so that menus and launchers never enlarge a small
# one. seal SIZE POINTSIZE [DRAWING...] draws one size, with any drawing before the character.
seal() {
    size=$1
    glyph=$2
    shift 2
    convert -size "${size}x${size}" xc:none \
        -fill '#b8321f' -draw "roundrectangle 0,0 $((size - 1)),$((size - 1)) $((size / 6)),$((size / 6))" \
        "$@" -stroke none -font "$font" -fill '#fff4d6' -pointsize "$glyph" -gravity center \
        -annotate +0+0 '名' $png "$out/icon${size}.png"
}
for size in 16 32; do
    seal $size $((size * 7 / 8))
done
# From 48 pixels on there is room for the inner rim of a carved stamp.
for size in 48 64 128 256; do
    inset=$((size / 12))
    far=$((size - 1 - inset))
    seal $size $((size * 3 / 4)) -fill none -stroke '#fff4d6' -strokewidth $((size / 32)) \
        -draw "roundrectangle $inset,$inset $far,$far $inset,$inset"
done
