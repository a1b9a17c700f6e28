// The recording answer routine, linked ahead of the library's own.
#include "answer_recorder.h"

int PC60::MessageboxManager::handler_proc(MBXObject* box, int action)
{
    _objectAction = action;
    mbx_test::g_answers.push_back({box ? box->get_id() : -99, action});
    return mbx_test::g_result;
}
