// Life cycle of the logging singleton; used on the host's main thread only.
#include "ULX/ulx_diagnostic/EH36_devuz_uzazu.h"
#include "ULX/ulx_diagnostic/ULX_diagnostic.h"

namespace EH36 {

DevuzUzazu* DevuzUzazu::_mInstance = nullptr;

DevuzUzazu* DevuzUzazu::Instance(bool create)
{
    if (!_mInstance && create) {
        _mInstance = new DevuzUzazu();
        diagnostic_msg("EH36:Devuzuzazu - Starting\n");
    }
    return _mInstance;
}

void DevuzUzazu::init() { diagnostic_msg("EH36:Devuzuzazu - Init\n"); }

void DevuzUzazu::release()
{
    if (--_ref > 0)
        return;
    diagnostic_msg("EH36:Devuzuzazu - Stopping\n");
    if (_mInstance == this)
        _mInstance = nullptr;
    delete this;
}

} // namespace EH36
