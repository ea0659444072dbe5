# shellcheck shell=bash disable=SC2154
# Sourced by the Windows scripts with $build set: the Wine settings every Windows run shares,
# and a Wine prefix of the build's own in $build/wineprefix, made on first use.
export WINEDEBUG=-all
export WINEARCH=win64
export WINEPREFIX=$build/wineprefix
# No installer prompts for Wine's .NET and browser engines: the programs need neither.
export WINEDLLOVERRIDES="mscoree,mshtml="

if [ ! -f "$WINEPREFIX/system.reg" ]; then
  echo "== Wine prefix"
  mkdir -p "$build"
  wineboot --init >/dev/null 2>&1
  # Windows lists files whose names begin with "."; Wine hides them unless told otherwise.
  wine reg add 'HKCU\Software\Wine' /v ShowDotFiles /d Y /f >/dev/null
  wineserver --wait
fi
