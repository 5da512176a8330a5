#include "records/saved_game.h"
