#pragma once
// Weak handles. Every engine object owns a liveness token; a Ref shares the token and reads
// null as soon as its target is destroyed, so no reference can dangle.
#include <memory>
#include <type_traits>

namespace engine {

class Object;

struct LifeToken {
  Object* target = nullptr;
};

class Object {
 public:
  Object() : token_(std::make_shared<LifeToken>(LifeToken{this})) {}
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;
  virtual ~Object() { token_->target = nullptr; }

  const std::shared_ptr<LifeToken>& lifeToken() const { return token_; }
  // False from the moment destruction takes effect (handles read null from then on).
  bool alive() const { return token_->target != nullptr; }

 protected:
  void invalidate() { token_->target = nullptr; }

 private:
  friend class World;
  std::shared_ptr<LifeToken> token_;
};

// Type-erased part of a handle; the data layer reads and writes handles through it.
class RefBase {
 public:
  RefBase() = default;
  explicit RefBase(const Object* o) : token_(o ? o->lifeToken() : nullptr) {}
  Object* object() const { return token_ ? token_->target : nullptr; }
  void setObject(const Object* o) { token_ = o ? o->lifeToken() : nullptr; }
  explicit operator bool() const { return object() != nullptr; }
  // A handle that was set but whose target has gone; the engine's "destroyed" test.
  bool expired() const { return token_ && !token_->target; }
  void reset() { token_.reset(); }
  bool operator==(const RefBase& o) const { return object() == o.object(); }

 private:
  std::shared_ptr<LifeToken> token_;
};

// Constness carries: a Ref<T> is made only from a T you may change; from a const T, make a
// Ref<const T>, which hands out const T* only.
template <class T>
class Ref : public RefBase {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* t) : RefBase(t) {}
  Ref(T& t) : RefBase(&t) {}
  template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
  Ref(const Ref<U>& o) : RefBase(o.get()) {}
  Ref& operator=(T* t) { setObject(t); return *this; }
  Ref& operator=(std::nullptr_t) { reset(); return *this; }

  T* get() const { return static_cast<T*>(object()); }
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }
  operator T*() const { return get(); }
  bool operator==(const T* t) const { return get() == t; }
  bool operator==(std::nullptr_t) const { return get() == nullptr; }
};

}  // namespace engine
