#include "app/drawings.h"
