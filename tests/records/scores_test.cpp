#include "records/scores.h"
