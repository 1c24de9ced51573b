#pragma once
// Behaviour: the base of every game component that takes part in the frame.
#include <functional>
#include <map>
#include <string>

#include "engine/object.h"
#include "engine/routine.h"

namespace engine {

class Collider2D;

// Calls a published method on every behaviour of an object that receives calls; returns
// whether any behaviour had it.
bool sendMessage(GameObject& obj, const std::string& method);
// The same with an integer argument: methods published with an argument get it, those without
// are called as they are.
bool sendMessage(GameObject& obj, const std::string& method, int argument);

class Behaviour : public Component {
 public:
  Behaviour* asBehaviour() final { return this; }
  // Starts a routine: it runs at once up to its first wait. Ignored (with a log line) when the
  // object is inactive, since such a routine could never resume.
  RoutineHandle startRoutine(Routine r);
  // Routines published by name, for callers that know them only as text.
  RoutineHandle startRoutine(const std::string& name);
  void stopRoutine(const RoutineHandle& h);
  void stopRoutine(const std::string& name);
  void stopAllRoutines();
  bool hasRoutine(const std::string& name) const { return published_.count(name) != 0; }
  // Methods published by name, for data that wires calls as text (buttons, animation events).
  bool invokeMethod(const std::string& name);
  bool invokeMethod(const std::string& name, int argument);
  bool hasMethod(const std::string& name) const { return methods_.count(name) != 0 || intMethods_.count(name) != 0; }

 protected:
  friend class World;
  friend class Physics2D;
  friend class Input;
  void publishRoutine(const std::string& name, std::function<Routine()> make) {
    published_[name] = std::move(make);
  }
  void publishMethod(const std::string& name, std::function<void()> fn) { methods_[name] = std::move(fn); }
  void publishMethodWithInt(const std::string& name, std::function<void(int)> fn) {
    intMethods_[name] = std::move(fn);
  }


 public:
  // Frame hooks; public so that the engine's parts (and tests) can deliver them.
  virtual void start() {}
  virtual void update() {}
  virtual void fixedUpdate() {}
  virtual void onTriggerEnter2D(Collider2D&) {}
  virtual void onTriggerStay2D(Collider2D&) {}
  virtual void onTriggerExit2D(Collider2D&) {}
  virtual void onApplicationPause(bool) {}
  // Pointer callbacks for the collider on this object (same pick as the touch dispatcher).
  virtual void onPointerDown() {}
  virtual void onPointerDrag() {}
  virtual void onPointerUp() {}

 private:
  friend class World;
  bool started_ = false;
  std::map<std::string, std::function<Routine()>> published_;
  std::map<std::string, std::function<void()>> methods_;
  std::map<std::string, std::function<void(int)>> intMethods_;
};

}  // namespace engine
