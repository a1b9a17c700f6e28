// Life cycle of a box on the manager's stack, and the hand-over of answers.
#include "messagebox/MBX_object.h"
#include "messagebox/PC60_messagebox_manager.h"

// Ties a box's life to the manager's stack: construction connects it and borrows the shared images
// and size, destruction disconnects it.
MBXObject::MBXObject()
{
    PC60::MessageboxManager* m = PC60::MessageboxManager::Instance(true);
    m->connect(this);
    _width = m->get_width();
    _height = m->get_height();
    _background = m->get_background();
    _pixbuf = m->get_pixbuf();
}

MBXObject::~MBXObject()
{
    if (PC60::MessageboxManager* m = PC60::MessageboxManager::Instance(false))
        m->disconnect(this);
}

void MBXObject::get_invalid_area(int* x, int* y, int* w, int* h)
{
    *x = 0;
    *y = 0;
    *w = _width;
    *h = _height;
}

bool MBXObject::answer(int action)
{
    // A handler result of -1 asks for deletion, so a box that answers must have been created with
    // new.
    if (PC60::MessageboxManager::Instance(true)->handler_proc(this, action) != -1)
        return false;
    delete this;
    return true;
}
