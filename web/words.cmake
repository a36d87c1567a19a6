# Every word of the pages' own, in English (en) and in French (fr): the
# index, each program's page and the manifest. (What the pages' scripts say
# is in the scripts, in both languages too; what the programs print is
# theirs, in French on both.) French is written as French is printed: a
# no-break space (U+00A0) before a colon, a narrow one (U+202F) before a
# semicolon, an exclamation or a question mark, and ’ for the apostrophe.
set(words_en_this_language "English")
set(words_fr_this_language "Français")
# The suite's name, in the index's title and heading, each page's way back
# to it and the manifest.
set(words_en_name "necklaces")
set(words_fr_name "Colliers et mots de Lyndon")
set(words_en_short_name "necklaces")
set(words_fr_short_name "Colliers")
# What comes between a name and what it is ("count_lyndon: the Lyndon words").
set(words_en_colon ": ")
set(words_fr_colon " : ")

set(words_en_index_description "Small programs about binary necklaces, Lyndon words and anagrams of two-letter \
words, in the browser as WebAssembly.")
set(words_fr_index_description "De petits programmes sur les colliers binaires, les mots de Lyndon et les \
anagrammes de mots binaires, dans le navigateur grâce à WebAssembly.")
set(words_en_lead "Seven small programs, here in the browser as WebAssembly.")
set(words_fr_lead "Sept petits programmes, exécutés ici dans le navigateur grâce à WebAssembly.")
set(words_en_in_the_console "In the console")
set(words_fr_in_the_console "En mode texte")
set(words_en_galleries "Galleries")
set(words_fr_galleries "Galeries")
set(words_en_what_they_are "What they are")
set(words_fr_what_they_are "De quoi il s’agit")
set(words_en_about "Small programs about binary necklaces, Lyndon words and anagrams of
two-letter words, the same programs as on the console and in SDL windows,
here in the browser as WebAssembly. A binary word is a sequence of letters 0
and 1; a necklace is a class of words under rotation, drawn as a ring of
beads of two kinds; a Lyndon word is the least word of a class whose
rotations all differ.")
set(words_fr_about "Ces petits programmes portent sur les colliers binaires, les mots de Lyndon
et les anagrammes de mots binaires. Ce sont les mêmes que ceux du terminal et
des fenêtres SDL, exécutés ici dans le navigateur grâce à WebAssembly. Un mot
binaire est une suite de 0 et de 1 ; un collier est une classe de mots à
rotation près, représentée par un anneau de perles de deux sortes ; un mot
de Lyndon est le plus petit mot d’une classe dont les rotations sont toutes
distinctes.")

set(words_en_loading "Loading @PROGRAM@…")
set(words_fr_loading "Chargement de @PROGRAM@…")
set(words_en_noscript "This page needs JavaScript and WebAssembly to run @PROGRAM@, and they are turned off.")
set(words_fr_noscript "Pour exécuter @PROGRAM@, cette page a besoin de JavaScript et de WebAssembly, qui sont \
désactivés dans ce navigateur.")
# The keys that go on are necklaces.js's: all but Tab, the function keys, the
# shortcuts and a modifier alone.
set(words_en_wait_gallery "Where it waits, any key goes on, as in its window (but Tab, the function keys and the \
browser's shortcuts), or the button below the picture.")
set(words_fr_wait_gallery "Lorsque le programme attend, n’importe quelle touche le fait repartir, comme dans sa \
fenêtre (sauf la touche Tab, les touches de fonction et les raccourcis du navigateur), tout comme le bouton \
situé sous l’image.")
set(words_en_wait_console "Where it waits for Enter, press Enter or the button.")
set(words_fr_wait_console "Lorsque le programme attend la touche Entrée, appuyez sur Entrée ou sur le bouton.")
set(words_en_go_on "Go on")
set(words_fr_go_on "Continuer")
set(words_en_save "Save picture")
set(words_fr_save "Enregistrer l’image")
set(words_en_share "Share picture")
set(words_fr_share "Partager l’image")
set(words_en_again "Run again")
set(words_fr_again "Relancer")
set(words_en_enter "Enter")
set(words_fr_enter "Entrée")
set(words_en_prints "What @PROGRAM@ prints")
set(words_fr_prints "Ce qu’affiche @PROGRAM@")

# The list, beside the picture, of the words it draws.
set(words_en_drawn "The words drawn, in order")
set(words_fr_drawn "Les mots dessinés, dans l’ordre")

# What a gallery's picture shows, for those who cannot see it (after a name
# and its colon in the manifest, and so in lower case).
set(words_en_label_gallery_necklaces "the 14 necklaces of six beads, 000000 to 111111, as rings of large black and \
small grey beads")
set(words_fr_label_gallery_necklaces "les 14 colliers de six perles, de 000000 à 111111, représentés par des \
anneaux de grosses perles noires et de petites perles grises")
set(words_en_label_gallery_lyndon "the 30 Lyndon words of length eight, 00000001 to 01111111, as necklaces")
set(words_fr_label_gallery_lyndon "les 30 mots de Lyndon de longueur huit, de 00000001 à 01111111, représentés \
par des colliers")
set(words_en_label_gallery_balanced "the 26 necklaces of ten beads, five of each kind, as rings of large black and \
small grey beads")
set(words_fr_label_gallery_balanced "les 26 colliers de dix perles, cinq de chaque sorte, représentés par des \
anneaux de grosses perles noires et de petites perles grises")
