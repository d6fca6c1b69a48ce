#pragma once

#include <QString>

#include <cstddef>
#include <cstdint>

// What every fuzz target shares: the libFuzzer entry points, and the input as a file for the loaders
// that take a path.
namespace FuzzSupport {

// Writes the input to `name` in a folder private to this process and returns its path.
QString writeInput(const QString& name, const uint8_t* data, size_t size);

// A file of the bundled configuration set, e.g. "tagbasemanager/base_v19.19.xml".
QString configFile(const QString& relative);

} // namespace FuzzSupport

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv);
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);
