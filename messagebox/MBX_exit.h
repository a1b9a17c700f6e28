// The exit confirmation: a two-button box with a white caption and a message.
#pragma once
#include "messagebox/MBX_dialogue.h"

class MBXExitDialogue : public MBXDialogue {
public:
    // The message is formatted once, by the rules of printf, into a buffer of its size; pass
    // outside text as an argument of "%s", never as the format. A null caption means none.
    MBXExitDialogue(int id, const char* caption, const char* format, ...) __attribute__((format(printf, 4, 5)));
    ~MBXExitDialogue() override;

    const char* caption() const { return _mCaptionBuffer; }
    const char* message() const { return _mMessageBuffer; }

protected:
    void draw_content() override;

private:
    char* _mMessageBuffer = nullptr;
    char* _mCaptionBuffer = nullptr;
};
