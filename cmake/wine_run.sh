#!/bin/sh
# Runs a Windows program under Wine: cmake/wine_run.sh DLL_FOLDER PROGRAM [ARGUMENTS...]
# DLL_FOLDER (Qt's and the compiler's DLLs) goes in front of the program's search path. Wine hands
# no host variable that begins with QT_ to the program, but passes WINEQT_X on as QT_X: so a
# QT_QPA_PLATFORM=offscreen given to a test arrives in it.
dlls=$1
shift
for name in $(env | sed -n 's/^\(QT_[A-Za-z0-9_]*\)=.*/\1/p'); do
  eval "export WINE$name=\"\$$name\""
done
WINEPATH="$dlls${WINEPATH:+;$WINEPATH}" exec wine "$@"
