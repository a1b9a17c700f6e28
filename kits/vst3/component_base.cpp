// ComponentBase: host context, peer connection and text messages.
#include "kits/vst3/component_base.h"

#include <cstring>

#include "kits/vst3/ihostapplication.h"
#include "kits/vst3/ustring.h"

namespace Steinberg::Vst {

namespace {
// Holds one counted reference to the host context and one to the peer, and carries short texts
// between the two connected sides. Two connected ComponentBase objects keep each other alive, so
// disconnect or terminate has to break the pair before either can be deleted. A text goes from
// sendTextMessage through a host-made message to the peer's notify, which unpacks it for
// receiveText. Sending therefore needs both initialize and connect first.
constexpr const char* kTextMessageId = "TextMessage";
constexpr const char* kTextAttribute = "Text";
}  // namespace

ComponentBase::~ComponentBase() {
  // terminate and disconnect null what they release, so nothing is released twice here.
  if (_peerConnection) _peerConnection->release();
  if (_hostContext) _hostContext->release();
}

tresult PLUGIN_API ComponentBase::queryInterface(const TUID iid, void** obj) {
  if (!obj) return kInvalidArgument;
  if (query_as<IPluginBase>(iid, obj, this) || query_as<IConnectionPoint>(iid, obj, this)) {
    return kResultOk;
  }
  return FObject::queryInterface(iid, obj);
}

tresult PLUGIN_API ComponentBase::initialize(FUnknown* context) {
  if (_hostContext) return kResultFalse;
  _hostContext = context;
  if (_hostContext) _hostContext->addRef();
  return kResultOk;
}

tresult PLUGIN_API ComponentBase::terminate() {
  if (_hostContext) {
    _hostContext->release();
    _hostContext = nullptr;
  }
  // Some hosts terminate without disconnecting; the peer is told so it drops us too.
  if (IConnectionPoint* peer = _peerConnection) {
    // Cleared before the call out: if the peer calls our disconnect in return, it finds no peer
    // and cannot release the reference a second time. The local pointer keeps that reference until
    // the release below.
    _peerConnection = nullptr;
    peer->disconnect(this);
    peer->release();
  }
  return kResultOk;
}

tresult PLUGIN_API ComponentBase::connect(IConnectionPoint* other) {
  if (!other) return kInvalidArgument;
  // A second peer is refused, not swapped in; disconnect the first one before connecting another.
  if (_peerConnection) return kResultFalse;
  _peerConnection = other;
  _peerConnection->addRef();
  return kResultOk;
}

tresult PLUGIN_API ComponentBase::disconnect(IConnectionPoint* other) {
  if (_peerConnection && other == _peerConnection) {
    _peerConnection = nullptr;
    other->release();
    return kResultOk;
  }
  return kResultFalse;
}

tresult PLUGIN_API ComponentBase::notify(IMessage* message) {
  if (!message) return kInvalidArgument;
  FIDString id = message->getMessageID();
  IAttributeList* attributes = message->getAttributes();
  if (id && attributes && std::strcmp(id, kTextMessageId) == 0) {
    TChar text16[256] = {};
    // The size is passed in bytes, 512 for 256 units.
    if (attributes->getString(kTextAttribute, text16, sizeof(text16)) == kResultOk) {
      text16[255] = 0;
      // One UTF-16 unit needs at most 3 bytes in UTF-8, so 255 units take up to 765 bytes plus the
      // terminator.
      char text8[768];
      utf16_to_utf8(text16, text8, sizeof(text8));
      return receiveText(text8);
    }
  }
  return kResultFalse;
}

tresult ComponentBase::receiveText(const char*) { return kResultOk; }

IMessage* ComponentBase::allocateMessage() {
  if (!_hostContext) return nullptr;
  IHostApplication* host = nullptr;
  if (_hostContext->queryInterface(IHostApplication::iid, reinterpret_cast<void**>(&host)) != kResultOk ||
      !host) {
    return nullptr;
  }
  TUID iid;
  // createInstance takes non-const IDs, so the constant is copied; the copy serves as both class
  // and interface ID.
  std::memcpy(iid, IMessage::iid, sizeof(TUID));
  IMessage* message = nullptr;
  if (host->createInstance(iid, iid, reinterpret_cast<void**>(&message)) != kResultOk) message = nullptr;
  // Gives back the reference from queryInterface; the message has its own.
  host->release();
  return message;
}

tresult ComponentBase::sendMessage(IMessage* message) {
  if (!message || !_peerConnection) return kResultFalse;
  return _peerConnection->notify(message);
}

tresult ComponentBase::sendTextMessage(const char* text) {
  IMessage* message = allocateMessage();
  if (!message) return kResultFalse;
  message->setMessageID(kTextMessageId);
  TChar text16[128];
  utf8_to_utf16(text, text16, 128);
  tresult result = kResultFalse;
  if (IAttributeList* attributes = message->getAttributes()) {
    attributes->setString(kTextAttribute, text16);
    result = sendMessage(message);
  }
  // Our reference goes whether or not sending worked, so a receiver that keeps the message must
  // add its own.
  message->release();
  return result;
}

}  // namespace Steinberg::Vst
