// The two points where a program meets its surroundings in a way that
// differs between a terminal and a web page: the wait for Enter, and the end.
#pragma once

namespace platform {

// Waits for Enter. In a terminal, reads one character of standard input,
// returning at once at end of file or on a closed input; in a page, waits
// until Enter is pressed there or its button is clicked.
void wait_for_enter();

// What main returns. In a terminal that is status itself; in a page the
// program ends here and then, so that the page hears that it has ended.
int end_program(int status);

} // namespace platform
