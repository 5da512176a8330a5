#include "records/fireworks.h"
