// A core file that uses only platform: allowed.
#include "platform/scene/scene_object.h"
