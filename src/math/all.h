// The whole math header: constants, scalar helpers, points, vectors, matrices, geometry.
#pragma once

#include "math/const.h"
#include "math/func.h"
#include "math/geometry.h"
#include "math/intpoint.h"
#include "math/matrix.h"
#include "math/point.h"
#include "math/vector.h"
