#!/bin/sh
# Whether the folder given is the top of a git work tree of its own (a
# clone or a worktree of the project): not a tree that git lacks, nor a
# folder that merely lies inside another work tree (a release unpacked in a
# packaging repository or a home folder kept in git), whose history is not
# the sources'.
top=$(git -C "$1" rev-parse --show-toplevel 2>/dev/null) || exit 1
[ "$top" = "$(cd "$1" && pwd -P)" ]
