// Figures whose cloth and ink keep their painted colours, and so need no mask. The default outline colour must be Ink.
#define PLAIN
#include "Chara"
