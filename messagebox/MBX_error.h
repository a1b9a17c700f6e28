// An error box: an amber caption over a message; a null caption or format leaves that part out.
#pragma once
#include "messagebox/MBX_message.h"

class MBXErrorMessage : public MBXMessage {
public:
    // The message is formatted once, by the rules of printf, into a buffer of its size; pass
    // outside text as an argument of "%s", never as the format. A null caption means none.
    MBXErrorMessage(int id, const char* caption, const char* format, ...) __attribute__((format(printf, 4, 5)));
    ~MBXErrorMessage() override;

    const char* caption() const { return _mCaptionBuffer; }
    const char* message() const { return _mMessageBuffer; }

protected:
    void draw_content() override;

private:
    char* _mMessageBuffer = nullptr;
    char* _mCaptionBuffer = nullptr;
};
