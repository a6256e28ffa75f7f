#!/usr/bin/env bash
# Installs a build into a throw-away DESTDIR and checks what landed there: every file in its
# place and nothing else, the installed programs finding the installed data files without being
# told where (orvane-cast casting as the build's own does, orvane making "User" in the user's
# data folder, a Mia edited there used by the next cast, the prefix never written), --help and
# --version, the desktop entry, the AppStream entry, the manual page
# and the icons. The desktop-file-validate, appstreamcli and groff/man checks are skipped, with a
# message, when the tool is not installed.
#   install-test.sh SOURCE_DIR BUILD_DIR VERSION GUI(ON|OFF) APPSTREAM_ID
set -euo pipefail
source_dir=$1 build_dir=$2 version=$3 gui=$4 appstream_id=$5
prefix=/opt/orvane-test  # any prefix: nothing may assume /usr

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
destdir=$work/root
root=$destdir$prefix
failures=0
fail() {
    echo "FAIL: $*" >&2
    failures=$((failures + 1))
}
skip() { echo "skipped: $*"; }
have() { command -v "$1" >/dev/null 2>&1; }

DESTDIR=$destdir cmake --install "$build_dir" --prefix "$prefix" >"$work/install.log" ||
    { cat "$work/install.log" >&2; echo "FAIL: cmake --install" >&2; exit 1; }

# ---- Every file where it belongs, and nothing else -------------------------------------------
expected=(bin/orvane-cast share/orvane/ProperN share/orvane/Mia share/orvane/Four
          share/man/man1/orvane-cast.1)
if [ "$gui" = ON ]; then
    expected+=(bin/orvane share/applications/orvane.desktop
               share/icons/hicolor/scalable/apps/orvane.svg
               share/icons/hicolor/48x48/apps/orvane.png
               share/icons/hicolor/128x128/apps/orvane.png
               share/icons/hicolor/256x256/apps/orvane.png
               "share/metainfo/$appstream_id.metainfo.xml")
fi
printf '%s\n' "${expected[@]}" | sort >"$work/expected"
(cd "$root" && find . -type f -o -type l | sed 's|^\./||' | sort) >"$work/installed"
outside=$(find "$destdir" \( -type f -o -type l \) ! -path "$root/*")
[ -z "$outside" ] || fail "files were installed outside the prefix: $outside"
if ! diff -u "$work/expected" "$work/installed"; then
    fail "the installed files are not those expected (- expected, + installed)"
fi
for f in bin/orvane-cast bin/orvane; do
    if [ -e "$root/$f" ] && [ ! -x "$root/$f" ]; then fail "$f is not executable"; fi
done
for name in ProperN Mia Four; do
    cmp -s "$source_dir/data/$name" "$root/share/orvane/$name" ||
        fail "share/orvane/$name is not data/$name as shipped"
done

# ---- The installed programs find the installed data -------------------------------------------
# No --data: the shipped files are read from share/orvane, what the user makes or edits lives in
# the user's data folder ($XDG_DATA_HOME/orvane, else $HOME/.local/share/orvane), and nothing in
# the prefix is ever written. Each run has a home of its own.
home=$work/home
mkdir -p "$home"
userdata=$home/.local/share/orvane
run_home() { env -u XDG_DATA_HOME HOME="$home" "$@"; }
snapshot() { (cd "$root" && find . -printf '%p %s %T@ %m\n' | sort); }
snapshot >"$work/prefix-before"

cast=$root/bin/orvane-cast
args=(--date 1975-08-21 --hour 2 --sex male --name 王小明 --view year --at "2026-12-22 10:00")
"$build_dir/bin/orvane-cast" "${args[@]}" --data "$source_dir/data" >"$work/built.txt"
if run_home "$cast" "${args[@]}" >"$work/cast.txt" 2>"$work/cast.err"; then
    [ -s "$work/cast.txt" ] || fail "the installed orvane-cast printed no chart"
    grep -q 王小明 "$work/cast.txt" || fail "the installed orvane-cast's chart has no name"
    cmp -s "$work/built.txt" "$work/cast.txt" ||
        fail "the installed orvane-cast casts otherwise than the build's over data/"
    [ ! -s "$work/cast.err" ] || fail "warnings over the installed data: $(cat "$work/cast.err")"
else
    fail "the installed orvane-cast did not find its data: $(cat "$work/cast.err")"
fi
[ ! -e "$userdata" ] || fail "orvane-cast, which writes nothing, made $userdata"
# --data still names the one folder of everything.
if run_home "$cast" "${args[@]}" --data "$root/share/orvane" >"$work/cast-data.txt" 2>&1; then
    cmp -s "$work/built.txt" "$work/cast-data.txt" ||
        fail "the installed orvane-cast --data casts otherwise than the build's over data/"
else
    fail "the installed orvane-cast --data did not cast: $(cat "$work/cast-data.txt")"
fi
json=$(echo '{"date":"1975-08-21","hour":2,"sex":"female"}' | run_home "$cast" --batch --json-record)
case $json in
'{"error"'*) fail "a batch over the installed data failed: $json" ;;
'{'*) ;;
*) fail "a batch over the installed data printed no JSON: $json" ;;
esac

if [ "$gui" = ON ]; then
    # A first start: the notice (on standard error with --quit-after-first-paint) and an empty
    # "User" made in the user's data folder; the second start says nothing.
    if run_home env QT_QPA_PLATFORM=offscreen "$root/bin/orvane" --quit-after-first-paint \
        >"$work/first.out" 2>"$work/first.err"; then
        grep -q 尚未建立使用者資料檔 "$work/first.err" ||
            fail "the first start of the installed orvane told nothing: $(cat "$work/first.err")"
        [ -f "$userdata/User" ] && [ ! -s "$userdata/User" ] ||
            fail "the first start did not make an empty User in $userdata"
    else
        fail "the installed orvane did not start: $(cat "$work/first.err")"
    fi
    if run_home env QT_QPA_PLATFORM=offscreen "$root/bin/orvane" --quit-after-first-paint \
        >"$work/second.out" 2>"$work/second.err"; then
        ! grep -q 尚未建立使用者資料檔 "$work/second.err" ||
            fail "the second start of the installed orvane told of a first start again"
    else
        fail "the installed orvane did not start again: $(cat "$work/second.err")"
    fi
    # XDG_DATA_HOME, when set, is the folder instead.
    xdg=$work/xdg
    if HOME="$home" XDG_DATA_HOME="$xdg" QT_QPA_PLATFORM=offscreen "$root/bin/orvane" \
        --quit-after-first-paint >/dev/null 2>&1; then
        [ -f "$xdg/orvane/User" ] || fail "the installed orvane made no User in \$XDG_DATA_HOME/orvane"
    else
        fail "the installed orvane did not start with XDG_DATA_HOME set"
    fi
fi

# A Mia saved by the editor goes to the user's data folder, where the next cast reads it: 紫微
# on 午 made the weakest, 陷.
list=(--date 1975-08-21 --hour 2 --sex male --name 王小明 --format list --at "2026-12-22 10:00")
run_home "$cast" "${list[@]}" | grep -q '紫微(廟)' ||
    fail "the installed orvane-cast does not show the shipped brightness of 紫微"
mkdir -p "$userdata"
sed '2s/^01254434554434/01254434154434/' "$root/share/orvane/Mia" >"$userdata/.Mia.edit"
mv "$userdata/.Mia.edit" "$userdata/Mia"
cmp -s "$userdata/Mia" "$root/share/orvane/Mia" && fail "the edited Mia is the shipped one"
run_home "$cast" "${list[@]}" >"$work/edited.txt" 2>&1 ||
    fail "the installed orvane-cast did not cast over the edited Mia: $(cat "$work/edited.txt")"
grep -q '紫微(陷)' "$work/edited.txt" ||
    fail "the installed orvane-cast did not read the user's Mia: $(grep -o '紫微([^)]*)' "$work/edited.txt")"
# Another user, without a copy of their own, still gets the shipped table.
HOME="$home" XDG_DATA_HOME="$work/other" "$cast" "${list[@]}" | grep -q '紫微(廟)' ||
    fail "a user without a Mia of their own does not get the shipped one"

snapshot >"$work/prefix-after"
diff -u "$work/prefix-before" "$work/prefix-after" >"$work/prefix.diff" ||
    fail "running the installed programs changed the prefix: $(cat "$work/prefix.diff")"
for name in ProperN Mia Four; do
    cmp -s "$source_dir/data/$name" "$root/share/orvane/$name" ||
        fail "share/orvane/$name was written"
done

# ---- --help and --version ---------------------------------------------------------------------
if "$cast" --help >"$work/help.txt" 2>"$work/help.err"; then
    head -n1 "$work/help.txt" | grep -q '^Usage: orvane-cast ' ||
        fail "orvane-cast --help does not start with its usage: $(head -n1 "$work/help.txt")"
    [ ! -s "$work/help.err" ] || fail "orvane-cast --help wrote on standard error"
else
    fail "orvane-cast --help exited with status $?"
fi
out=$("$cast" --version) || fail "orvane-cast --version exited with status $?"
[ "$out" = "orvane-cast $version" ] || fail "orvane-cast --version printed '$out'"
if [ "$gui" = ON ]; then
    # Without a display, as in a terminal on a server.
    out=$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$root/bin/orvane" --version) ||
        fail "orvane --version exited with status $?"
    [ "$out" = "orvane $version" ] || fail "orvane --version printed '$out'"
    env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$root/bin/orvane" --help \
        >"$work/gui-help.txt" 2>&1 || fail "orvane --help exited with status $?"
    grep -q -- --quit-after-first-paint "$work/gui-help.txt" ||
        fail "orvane --help does not tell of --quit-after-first-paint"
    status=0
    env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$root/bin/orvane" --no-such-option \
        >/dev/null 2>"$work/gui-wrong.err" || status=$?
    [ "$status" -ne 0 ] || fail "orvane --no-such-option exited with status 0"
    grep -q -- no-such-option "$work/gui-wrong.err" ||
        fail "orvane --no-such-option does not name the option: $(cat "$work/gui-wrong.err")"
fi

# Every option the command line takes is in --help and in the manual page.
mapfile -t options < <(grep -o '"--[a-z-]*"' "$source_dir/src/cli/CommandLine.cpp" |
                           grep -o -- '--[a-z-]*' | sort -u)
[ ${#options[@]} -ge 10 ] || fail "found only ${#options[@]} options in src/cli/CommandLine.cpp"
man_source=$root/share/man/man1/orvane-cast.1
for option in "${options[@]}"; do
    grep -qE -- "^  $option( |$)" "$work/help.txt" || fail "orvane-cast --help does not tell of $option"
    # An entry is the line after .TP; in roff every - of an option is written \-.
    grep -A1 '^\.TP' "$man_source" | grep -qE -- "^\.(B|BI) ${option//-/\\\\-}( |$)" ||
        fail "the manual page has no entry for $option"
done

# ---- The manual page renders without a warning ------------------------------------------------
grep -q '@[A-Z_]*@' "$man_source" && fail "the manual page has a word CMake did not fill in"
if have groff; then
    if ! groff -k -man -Tutf8 -ww -z "$man_source" 2>"$work/groff.err" || [ -s "$work/groff.err" ]; then
        fail "groff finds faults in the manual page: $(cat "$work/groff.err")"
    fi
    groff -k -man -Tutf8 "$man_source" 2>/dev/null | grep -q 'orvane-cast - cast a Zi Wei' ||
        fail "the manual page renders without its NAME line"
elif have man; then
    MANWIDTH=80 man -l "$man_source" 2>&1 | grep -q 'cast a Zi Wei' ||
        fail "man -l does not render the manual page"
else
    skip "neither groff nor man is installed: the manual page is not rendered"
fi

# ---- The desktop entry, the AppStream entry, the icons ----------------------------------------
if [ "$gui" = ON ]; then
    desktop=$root/share/applications/orvane.desktop
    metainfo=$root/share/metainfo/$appstream_id.metainfo.xml
    if have desktop-file-validate; then
        desktop-file-validate "$desktop" >"$work/desktop.log" 2>&1 && [ ! -s "$work/desktop.log" ] ||
            fail "desktop-file-validate: $(cat "$work/desktop.log")"
    else
        skip "desktop-file-validate is not installed (Debian: desktop-file-utils)"
    fi
    for key in 'Name' 'Name\[zh_TW\]' 'Comment' 'Comment\[zh_TW\]'; do
        grep -q "^$key=." "$desktop" || fail "the desktop entry has no $key"
    done
    grep -qx 'Exec=orvane' "$desktop" || fail "the desktop entry does not start orvane"
    grep -qx 'Icon=orvane' "$desktop" || fail "the desktop entry's icon is not the installed one"

    if have appstreamcli; then
        appstreamcli validate --no-net "$metainfo" >"$work/appstream.log" 2>&1 ||
            fail "appstreamcli validate: $(cat "$work/appstream.log")"
    else
        skip "appstreamcli is not installed (Debian: appstream)"
    fi
    grep -q '@[A-Z_]*@' "$metainfo" && fail "the AppStream entry has a word CMake did not fill in"
    grep -q '<launchable type="desktop-id">orvane.desktop</launchable>' "$metainfo" ||
        fail "the AppStream entry does not launch the installed desktop entry"
    grep -q "<release version=\"$version\"" "$metainfo" ||
        fail "the AppStream entry's release is not version $version"
    # Each screenshot is one of docs/screenshots, at its own size.
    shots=0
    while read -r width height image; do
        shots=$((shots + 1))
        png=$source_dir/docs/screenshots/$image
        if [ ! -f "$png" ]; then
            fail "the AppStream screenshot $image is not in docs/screenshots"
            continue
        fi
        size=$(od -An -tu1 -j16 -N8 "$png" |
               awk '{ printf "%d %d", $1*16777216+$2*65536+$3*256+$4, $5*16777216+$6*65536+$7*256+$8 }')
        [ "$size" = "$width $height" ] ||
            fail "the AppStream entry gives $image as $width x $height; it is $size"
    done < <(sed -n 's:.*<image type="source" width="\([0-9]*\)" height="\([0-9]*\)">.*/\([^/<]*\)</image>.*:\1 \2 \3:p' "$metainfo")
    [ $shots -gt 0 ] || fail "the AppStream entry has no screenshot"

    # A hicolor PNG is drawn at the size of its folder.
    for size in 48 128 256; do
        png=$root/share/icons/hicolor/${size}x${size}/apps/orvane.png
        [ "$(head -c 8 "$png" | od -An -tx1 | tr -d ' \n')" = 89504e470d0a1a0a ] ||
            { fail "$png is not a PNG"; continue; }
        got=$(od -An -tu1 -j16 -N8 "$png" |
              awk '{ printf "%dx%d", $1*16777216+$2*65536+$3*256+$4, $5*16777216+$6*65536+$7*256+$8 }')
        [ "$got" = "${size}x${size}" ] || fail "the ${size}x${size} icon is $got"
    done
    grep -q '<svg[^>]*viewBox=' "$root/share/icons/hicolor/scalable/apps/orvane.svg" ||
        fail "the scalable icon is not an SVG with a viewBox"
fi

if [ $failures -gt 0 ]; then
    echo "$failures install checks failed" >&2
    exit 1
fi
echo "the install into $prefix under a DESTDIR is complete and sound"
