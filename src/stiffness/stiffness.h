// Cap stiffness estimation and pushover, as the analysis control calls it.
#pragma once

#include "stiffness/capflex.h"
#include "stiffness/capstfhd.h"
#include "stiffness/captstf.h"
#include "stiffness/eqstfrd.h"
#include "stiffness/pushtab.h"
