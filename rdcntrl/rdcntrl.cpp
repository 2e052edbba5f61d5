#include "rdcntrl.h"
