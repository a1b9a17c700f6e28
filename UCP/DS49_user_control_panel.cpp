// Life cycle of the pop-up panel singleton.
#include "UCP/DS49_user_control_panel.h"

namespace DS49 {

std::atomic<UserControlPanel*> UserControlPanel::_mInstance{nullptr};
std::mutex UserControlPanel::_mLock;

UserControlPanel* UserControlPanel::Instance(bool create)
{
    UserControlPanel* panel = _mInstance.load();
    if (panel || !create)
        return panel;
    std::lock_guard<std::mutex> lock(_mLock);
    if (!_mInstance.load())
        _mInstance.store(new UserControlPanel());
    return _mInstance.load();
}

void UserControlPanel::retain()
{
    std::lock_guard<std::mutex> lock(_mLock);
    ++_ref;
}

void UserControlPanel::release()
{
    std::lock_guard<std::mutex> lock(_mLock);
    if (--_ref > 0)
        return;
    ucxclose();
    if (_mInstance.load() == this)
        _mInstance.store(nullptr);
    delete this;
}

void UserControlPanel::ucxclose()
{
    _visible = false;
}

} // namespace DS49
