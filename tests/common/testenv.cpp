/*
 * Reads the test tree locations from environment variables; each is empty when its variable is
 * unset.
 */
#include "testenv.h"

TestEnv::TestEnv() = default;

QString TestEnv::sourceDir() { return qEnvironmentVariable("TV_SOURCE_DIR"); }

QString TestEnv::binaryDir() { return qEnvironmentVariable("TV_BINARY_DIR"); }

QString TestEnv::pluginDir() { return qEnvironmentVariable("TV_PLUGIN_DIR"); }
