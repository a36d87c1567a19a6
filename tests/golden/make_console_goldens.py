#!/usr/bin/env python3
"""Writes the console programs' expected output from first principles: every
word is checked against all its rotations by brute force, independently of the
programs' own enumerations. It writes into the folder given, or this one, a
file for each console program that the build's programs.txt lists (given
second; without it, for each program it has a derivation of); the files it
writes are the golden files the console tests compare with, byte for byte, and
a test checks that it still gives them."""

import os
import sys


def rotations(word):
    return [word[s:] + word[:s] for s in range(len(word))]


def numerals(n):
    return [format(c, "0%db" % n) for c in range(2 ** n)]


def least_codes(n):
    """Numerals that are the least of their rotation class, in order."""
    return [w for w in numerals(n) if w == min(rotations(w))]


def lyndon_words(n):
    """Numerals strictly smaller than each of their proper rotations."""
    return [w for w in numerals(n) if all(w < r for r in rotations(w)[1:])]


def count_necklaces():
    codes = [int(w, 2) for w in least_codes(6)]
    text = "".join("\n%d  " % c for c in codes)
    return text + "\n\n*** Nombre de colliers de %d perles = %d" % (6, len(codes))


def list_lyndon():
    text = ""
    for n in range(2, 17):
        text += "\n MOTS DE LYNDON DE LONGUEUR %d\n" % n
        for number, word in enumerate(lyndon_words(n), 1):
            text += "\n %3d : " % number + "".join(" %s " % digit for digit in word)
    return text


def count_anagrams():
    words = [w for w in numerals(12) if w.count("1") == 6]
    classes = {min(rotations(w)) for w in words}
    return "Nombre anagrammes : %d\n\n\n Number of necklaces : %d\n" % (len(words), len(classes))


def count_lyndon():
    count = len(lyndon_words(8))
    return "\n\n*** Nombre de colliers de %d perles = \n***  %d  ***\n***  %d  ***" % (8, count, count)


DERIVATIONS = {"count_necklaces": count_necklaces, "list_lyndon": list_lyndon,
               "count_anagrams": count_anagrams, "count_lyndon": count_lyndon}

folder = sys.argv[1] if len(sys.argv) > 1 else os.path.dirname(os.path.abspath(__file__))
names = list(DERIVATIONS)
if len(sys.argv) > 2:
    with open(sys.argv[2], encoding="utf-8") as listing:
        names = [line.split()[1] for line in listing if line.split()[:1] == ["console"]]
for name in names:
    if name not in DERIVATIONS:
        sys.exit("make_console_goldens.py: no derivation of the output of the console program " + name)
    with open(os.path.join(folder, name + ".txt"), "w", newline="") as f:
        f.write(DERIVATIONS[name]())
