// The program's resource script registered with the framework, so that tests
// look resources up exactly as the program does.
#pragma once

#include "res/resource.h"
#include "res/resources.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

class ResourceScriptTest : public ::testing::Test {
protected:
    void SetUp() override { fw::SetResourceScript(&VelmarResources()); }
    void TearDown() override { fw::SetResourceScript(nullptr); }
};

// Ids in failure messages as they are written in the resource headers.
inline std::string IdName(UINT id) {
    char text[16];
    std::snprintf(text, sizeof text, "0x%04X", id);
    return text;
}
