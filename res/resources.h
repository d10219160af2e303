// The program's resource script: menus, accelerators, toolbar, images, the
// string table, the dialog templates and the version, as one piece of data
// that the application registers with the framework at start-up.
#pragma once

#include "framework/resources.h"

// The script lives as long as the program; the reference stays valid.
const CResourceScript& VelmarResources();
