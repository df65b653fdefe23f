#include "store/entities.h"
