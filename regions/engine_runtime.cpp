// The out-of-line pieces of GNU libstdc++ that the region engine calls, for the Apple builds made
// without an SDK (cmake/EngineCxx.cmake), which compile it against libstdc++'s headers but have
// no libstdc++ to link: the links of std::list, and the throwing helpers. Everything else comes
// from the headers, and the exceptions' run time from the system's C++ ABI library.
#include <list>
#include <new>

namespace std {

// A size or length beyond any allocation: the engine reports it as running out of memory.
void __throw_bad_alloc() {
  throw bad_alloc();
}
void __throw_bad_array_new_length() {
  throw bad_alloc();
}
void __throw_length_error(const char*) {
  throw bad_alloc();
}
void __throw_logic_error(const char*) {
  throw bad_alloc();
}

namespace __detail {

// A list is a ring of nodes through its head; an empty list's head points at itself.

void _List_node_base::_M_hook(_List_node_base* const position) noexcept {
  _M_next = position;
  _M_prev = position->_M_prev;
  position->_M_prev->_M_next = this;
  position->_M_prev = this;
}

void _List_node_base::_M_unhook() noexcept {
  _M_prev->_M_next = _M_next;
  _M_next->_M_prev = _M_prev;
}

// Moves [first, last) to just before this node.
void _List_node_base::_M_transfer(_List_node_base* const first,
                                  _List_node_base* const last) noexcept {
  if (this == last) return;
  last->_M_prev->_M_next = this;
  first->_M_prev->_M_next = last;
  _M_prev->_M_next = first;
  _List_node_base* const before = _M_prev;
  _M_prev = last->_M_prev;
  last->_M_prev = first->_M_prev;
  first->_M_prev = before;
}

void _List_node_base::_M_reverse() noexcept {
  _List_node_base* node = this;
  do {
    _List_node_base* const next = node->_M_next;
    node->_M_next = node->_M_prev;
    node->_M_prev = next;
    node = next;
  } while (node != this);
}

// Exchanges the nodes of two lists by their heads.
void _List_node_base::swap(_List_node_base& x, _List_node_base& y) noexcept {
  auto adopt = [](_List_node_base& head, _List_node_base& from) {
    head._M_next = from._M_next;
    head._M_prev = from._M_prev;
    head._M_next->_M_prev = head._M_prev->_M_next = &head;
    from._M_next = from._M_prev = &from;
  };
  const bool xEmpty = x._M_next == &x, yEmpty = y._M_next == &y;
  if (!xEmpty && !yEmpty) {
    _List_node_base* const next = x._M_next;
    _List_node_base* const prev = x._M_prev;
    x._M_next = y._M_next;
    x._M_prev = y._M_prev;
    y._M_next = next;
    y._M_prev = prev;
    x._M_next->_M_prev = x._M_prev->_M_next = &x;
    y._M_next->_M_prev = y._M_prev->_M_next = &y;
  } else if (!xEmpty) {
    adopt(y, x);
  } else if (!yEmpty) {
    adopt(x, y);
  }
}

} // namespace __detail
} // namespace std
