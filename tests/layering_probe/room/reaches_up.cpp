// A room file that reaches up into editing: the layering check must refuse it.
#include "core/planner.h"
#include "editing/selection.h"
