#pragma once
// What plays the memories of a preset file: the performance test and script
// runs both load a file, recall a memory and start the output.

#include <string>

namespace qvx::window {

class MemoryPlayHost {
public:
    virtual ~MemoryPlayHost() = default;

    // False after "Wrong file format".
    virtual bool LoadPresetFile(const std::string& path) = 0;
    virtual void RecallMemory(int n) = 0;
    virtual void StartGeneration() = 0;
    virtual bool outputActive() const = 0;
    virtual void stopOutput() = 0;
};

}  // namespace qvx::window
