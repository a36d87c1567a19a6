# Every word of the pages' own, in English (en) and in French (fr): the
# index, each program's page and the manifest. (What the pages' scripts say
# is in the scripts, in both languages too; what the programs print is
# theirs, in French on both.)
set(words_en_this_language "English")
set(words_fr_this_language "Français")

set(words_en_index_description "Small programs about binary necklaces, Lyndon words and anagrams of two-letter \
words, in the browser as WebAssembly.")
set(words_fr_index_description "Petits programmes sur les colliers binaires, les mots de Lyndon et les anagrammes \
de mots de deux lettres, dans le navigateur en WebAssembly.")
set(words_en_lead "Seven small programs, here in the browser as WebAssembly.")
set(words_fr_lead "Sept petits programmes, ici dans le navigateur en WebAssembly.")
set(words_en_in_the_console "In the console")
set(words_fr_in_the_console "Dans la console")
set(words_en_galleries "Galleries")
set(words_fr_galleries "Galeries")
set(words_en_what_they_are "What they are")
set(words_fr_what_they_are "Ce qu'ils sont")
set(words_en_about "Small programs about binary necklaces, Lyndon words and anagrams of
two-letter words, the same programs as on the console and in SDL windows,
here in the browser as WebAssembly. A binary word is a sequence of letters 0
and 1; a necklace is a class of words under rotation, drawn as a ring of
beads of two kinds; a Lyndon word is the least word of a class whose
rotations all differ.")
set(words_fr_about "Petits programmes sur les colliers binaires, les mots de Lyndon et les
anagrammes de mots de deux lettres, les mêmes programmes que dans la console
et dans les fenêtres SDL, ici dans le navigateur en WebAssembly. Un mot
binaire est une suite de lettres 0 et 1 ; un collier est une classe de mots
à rotation près, dessinée comme un anneau de perles de deux sortes ; un mot
de Lyndon est le plus petit mot d'une classe dont les rotations diffèrent
toutes.")

set(words_en_loading "Loading @PROGRAM@…")
set(words_fr_loading "Chargement de @PROGRAM@…")
set(words_en_noscript "This page runs @PROGRAM@ with JavaScript and WebAssembly, which are turned off.")
set(words_fr_noscript "Cette page exécute @PROGRAM@ avec JavaScript et WebAssembly, qui sont désactivés.")
# The keys that go on are necklaces.js's: all but Tab, the function keys, the
# shortcuts and a modifier alone.
set(words_en_wait_gallery "Where it waits, any key goes on, as in its window (but Tab, the function keys and the \
browser's shortcuts), or the button below the picture.")
set(words_fr_wait_gallery "Quand elle attend, toute touche la fait continuer, comme dans sa fenêtre (sauf Tab, les \
touches de fonction et les raccourcis du navigateur), ou le bouton sous l'image.")
set(words_en_wait_console "Where it waits for Enter, press Enter or the button.")
set(words_fr_wait_console "Quand il attend Entrée, appuyez sur Entrée ou sur le bouton.")
set(words_en_go_on "Go on")
set(words_fr_go_on "Continuer")
set(words_en_save "Save picture")
set(words_fr_save "Enregistrer l'image")
set(words_en_share "Share picture")
set(words_fr_share "Partager l'image")
set(words_en_again "Run again")
set(words_fr_again "Relancer")
set(words_en_enter "Enter")
set(words_fr_enter "Entrée")
set(words_en_prints "what @PROGRAM@ prints")
set(words_fr_prints "ce qu'affiche @PROGRAM@")

# What a gallery's picture shows, for those who cannot see it.
set(words_en_label_gallery_necklaces "the 14 necklaces of six beads, 000000 to 111111, as rings of large black and \
small grey beads")
set(words_fr_label_gallery_necklaces "les 14 colliers de six perles, de 000000 à 111111, en anneaux de grosses perles \
noires et de petites perles grises")
set(words_en_label_gallery_lyndon "the 30 Lyndon words of length eight, 00000001 to 01111111, as necklaces")
set(words_fr_label_gallery_lyndon "les 30 mots de Lyndon de longueur huit, de 00000001 à 01111111, en colliers")
set(words_en_label_gallery_balanced "the 26 necklaces of ten beads, five of each kind, as rings of large black and \
small grey beads")
set(words_fr_label_gallery_balanced "les 26 colliers de dix perles, cinq de chaque sorte, en anneaux de grosses \
perles noires et de petites perles grises")
