// The logging singleton some builds keep for the life of the module.
#pragma once

namespace EH36 {

class DevuzUzazu {
public:
    // With create, makes the singleton (reference count 1, logs its start) when there is none.
    static DevuzUzazu* Instance(bool create);
    void init();
    // The last release logs the stop and deletes the singleton.
    void release();

private:
    DevuzUzazu() = default;
    int _ref = 1;
    static DevuzUzazu* _mInstance;
};

} // namespace EH36
