# The facts of the suite's programs, written once: the build, the pages, the
# desktop's menus, the metadata, the package, the tests and the manual pages'
# descriptions (man_test) take them from here.
# The suite's programs, in the order `make run` shows them, each with
# the number of times it waits for Enter. The scripts and the browser test
# read them from programs.txt in the build folder: a line a program, its
# kind, its name and its waits.
set(NECKLACES_CONSOLE_PROGRAMS count_necklaces list_lyndon count_anagrams count_lyndon)
set(NECKLACES_GALLERIES gallery_necklaces gallery_lyndon gallery_balanced)
set(NECKLACES_WAITS_count_necklaces 1)
set(NECKLACES_WAITS_list_lyndon 16) # one a length from 2 to 16, and one more
set(NECKLACES_WAITS_count_anagrams 0)
set(NECKLACES_WAITS_count_lyndon 0)
# What each shows, for the pages, the desktop's menus and the package.
set(NECKLACES_SUMMARY_count_necklaces "the least code of each of the 14 necklaces of six beads, then their number")
set(NECKLACES_SUMMARY_list_lyndon "the Lyndon words of every length from 2 to 16, numbered, in lexicographic order")
set(NECKLACES_SUMMARY_count_anagrams "the arrangements of six 0s and six 1s, and the necklaces among them")
set(NECKLACES_SUMMARY_count_lyndon "the Lyndon words of length eight, counted by marking and by the Moebius formula")
set(NECKLACES_SUMMARY_gallery_necklaces "the 14 necklaces of six beads, one after another as the sweep finds them")
set(NECKLACES_SUMMARY_gallery_lyndon "the 30 Lyndon words of eight letters, from 00000001 to 01111111")
set(NECKLACES_SUMMARY_gallery_balanced "the 26 necklaces of ten beads with five of each kind, shown all at once")
set(NECKLACES_SUMMARY_FR_count_necklaces "le plus petit mot de chacun des 14 colliers de six perles, puis leur nombre")
set(NECKLACES_SUMMARY_FR_list_lyndon "les mots de Lyndon de chaque longueur de 2 à 16, numérotés, dans l’ordre lexicographique")
set(NECKLACES_SUMMARY_FR_count_anagrams "les mots à six 0 et six 1, puis les colliers qu’ils forment")
set(NECKLACES_SUMMARY_FR_count_lyndon "les mots de Lyndon de longueur huit, comptés par marquage et par la formule de Möbius")
# Each gallery in the desktop's menus, in English and in French: its name, the
# kind of program it is, and what it shows.
set(NECKLACES_NAME_gallery_necklaces "Necklaces of six beads")
set(NECKLACES_NAME_FR_gallery_necklaces "Colliers de six perles")
set(NECKLACES_GENERIC_NAME_gallery_necklaces "Necklace gallery")
set(NECKLACES_GENERIC_NAME_FR_gallery_necklaces "Galerie de colliers")
set(NECKLACES_SUMMARY_FR_gallery_necklaces "les 14 colliers de six perles, l’un après l’autre, dans l’ordre où le balayage les trouve")
set(NECKLACES_NAME_gallery_lyndon "Lyndon words of eight letters")
set(NECKLACES_NAME_FR_gallery_lyndon "Mots de Lyndon de longueur huit")
set(NECKLACES_GENERIC_NAME_gallery_lyndon "Lyndon word gallery")
set(NECKLACES_GENERIC_NAME_FR_gallery_lyndon "Galerie de mots de Lyndon")
set(NECKLACES_SUMMARY_FR_gallery_lyndon "les 30 mots de Lyndon de longueur huit, de 00000001 à 01111111")
set(NECKLACES_NAME_gallery_balanced "Balanced necklaces")
set(NECKLACES_NAME_FR_gallery_balanced "Colliers équilibrés")
set(NECKLACES_GENERIC_NAME_gallery_balanced "Balanced necklace gallery")
set(NECKLACES_GENERIC_NAME_FR_gallery_balanced "Galerie de colliers équilibrés")
set(NECKLACES_SUMMARY_FR_gallery_balanced "les 26 colliers de dix perles, cinq de chaque sorte, tous montrés à la fois")
# The programs whose functions hold no array on the stack, where the stack
# protector has nothing to guard (the package test asks it of every other).
set(NECKLACES_NO_STACK_ARRAY count_necklaces list_lyndon)

# text with its first letter a capital, as a sentence, a label or a menu's
# comment begins (the summaries above are written as they go after a colon).
function(necklaces_capitalised out text)
  string(SUBSTRING "${text}" 0 1 first)
  string(SUBSTRING "${text}" 1 -1 rest)
  string(TOUPPER "${first}" first)
  set(${out} "${first}${rest}" PARENT_SCOPE)
endfunction()
