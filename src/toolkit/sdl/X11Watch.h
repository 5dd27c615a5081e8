// The X connection under SDL's window: Xlib ends the process when the connection to the X server breaks (a
// logout, a killed or lost server). The program gets a last word first.
#pragma once

namespace tk {

/// Makes Xlib call `lastWord` when the X connection breaks; the process then ends with status 1.
void watchX11Connection(void (*lastWord)());

} // namespace tk
