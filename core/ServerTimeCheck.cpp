// Compile check that the time headers stand on their own.
#include "core/DateTime.h"
#include "core/ServerTime.h"
