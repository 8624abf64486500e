#pragma once

#include <memory>

namespace engine {

// Liveness shared by an object and every weak handle to it. The owner clears `alive` the moment
// the object is destroyed, long before its memory is freed at the end of the frame.
struct Liveness {
  bool alive = true;
};

// Base of everything a weak handle can point at: scene objects and components.
class Object {
public:
  Object() : m_life(std::make_shared<Liveness>()) {}
  Object(const Object&) : m_life(std::make_shared<Liveness>()) {}
  Object& operator=(const Object&) { return *this; }
  virtual ~Object() { m_life->alive = false; }

  // False from the moment the object is destroyed.
  bool alive() const { return m_life->alive; }
  const std::shared_ptr<Liveness>& liveness() const { return m_life; }

protected:
  void markDead() { m_life->alive = false; }

private:
  std::shared_ptr<Liveness> m_life;
};

// A weak handle to an object one does not own. Reads as empty once the object is destroyed,
// so a link to an opponent that died earlier in the frame never dangles.
template <class T> class Ref {
public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* p) : m_ptr(p), m_life(p ? p->liveness() : nullptr) {}
  Ref(T& p) : Ref(&p) {}
  template <class U>
  requires std::is_convertible_v<U*, T*> Ref(const Ref<U>& other) : Ref(other.get()) {}

  T* get() const { return m_life && m_life->alive ? m_ptr : nullptr; }
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }
  explicit operator bool() const { return get() != nullptr; }
  bool operator==(const Ref& other) const { return get() == other.get(); }
  bool operator==(const T* p) const { return get() == p; }
  void reset() {
    m_ptr = nullptr;
    m_life.reset();
  }

private:
  T* m_ptr = nullptr;
  std::shared_ptr<Liveness> m_life;
};

} // namespace engine
