// The framework tests' resource script.
#pragma once

#include "framework/resources.h"

const CResourceScript& TestResources();
