// ComponentBase: what processor and controller share: host context, peer connection, text messages.
#pragma once

#include "kits/vst3/fobject.h"
#include "kits/vst3/iconnectionpoint.h"
#include "kits/vst3/ipluginbase.h"

namespace Steinberg::Vst {

class ComponentBase : public FObject, public IPluginBase, public IConnectionPoint {
 public:
  ComponentBase() = default;
  ~ComponentBase() override;

  tresult PLUGIN_API queryInterface(const TUID iid, void** obj) override;
  uint32 PLUGIN_API addRef() override { return FObject::addRef(); }
  uint32 PLUGIN_API release() override { return FObject::release(); }

  // Keeps the host context (one reference); a second initialize is refused with kResultFalse.
  tresult PLUGIN_API initialize(FUnknown* context) override;
  // Drops the host context and a peer the host forgot to disconnect.
  tresult PLUGIN_API terminate() override;

  // Keeps other as the peer (one reference); kResultFalse while already connected.
  tresult PLUGIN_API connect(IConnectionPoint* other) override;
  // Forgets the peer when other is it.
  tresult PLUGIN_API disconnect(IConnectionPoint* other) override;
  // A "TextMessage" with a "Text" string goes to receiveText; anything else is kResultFalse.
  tresult PLUGIN_API notify(IMessage* message) override;

  // A text message from the peer, UTF-8. [main-thread]
  virtual tresult receiveText(const char* text);

  // Sends a text (at most 127 UTF-16 units) to the peer as a "TextMessage". [main-thread]
  tresult sendTextMessage(const char* text);
  // A message made by the host (null without an IHostApplication); the caller releases it.
  IMessage* allocateMessage();
  // Sends a message to the peer; kResultFalse without one.
  tresult sendMessage(IMessage* message);

  FUnknown* getHostContext() const { return _hostContext; }
  IConnectionPoint* getPeer() const { return _peerConnection; }

 private:
  FUnknown* _hostContext = nullptr;
  IConnectionPoint* _peerConnection = nullptr;
};

}  // namespace Steinberg::Vst
