#!/bin/sh
# Starts 青梧字匣 from its program folder, which it expects as its current directory.
cd /opt/qingwu || exit 1
exec /opt/qingwu/qingwu "$@"
