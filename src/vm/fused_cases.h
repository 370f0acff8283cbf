// The cases of the fused codes of vm/rewrite.h: a piece of the dispatch
// loop of vm_run (vm/interp.cpp), included there once, whose locals (ip,
// sp, fp, base, consts, call_n, call_to) and macros (VM_CASE, VM_NEXT, VAR,
// POP, PUSH_NUM, RESERVE, VM_FUZZ_STEP, CONCAT_RELEASE) it uses. Each code
// runs its whole sequence when its operands allow and otherwise goes to the
// label of the checked code in the loop that runs the sequence's first
// instruction as compiled (name_checked, name_plain, constant_checked,
// var_ref_checked, assign_checked, compound_assign, call_frame_checked);
// a fused call enters the function at function_entry.

      VM_CASE(OP_FUSED_NAME_ELEM) {
        RESERVE(1);
        const cell* key = VAR(ip[0]);
        int64_t n;
        if (ip[0] != SLOT_NF && key->flags == CELL_NUM && double_is_int64(key->num, &n)) {
          cell* x = array_of(VAR(ip[2]));
          cell* e = &assoc_insert_int(x->map, n)->value;
          // cell_copy, whose test of the flags also finds an element with
          // a map: that one goes the unfused way, which checks it.
          if (e->flags & (CELL_STR | CELL_MAP_MASK)) {
            if (e->flags & CELL_MAP_MASK) goto name_checked;
            rcstr_retain(e->str);
          }
          ++sp;
          cell_move(sp, e);
          ip += 3;
          VM_NEXT();
        }
        goto name_checked;
      }

      // A variable operand of a fused sequence; NF is brought up to date.
#define FUSED_VAR(v) ((v) == SLOT_NF ? (VM_NOTE(), fields_ready(), base + SLOT_NF) : VAR(v))
      // A taken jump of a fused sequence whose jump's displacement is the
      // word before ip; a backward one is a loop step.
#define FUSED_JUMP()                 \
  do {                               \
    int32_t d = ip[-1];              \
    ip += d;                         \
    if (d < 0) VM_FUZZ_STEP();       \
  } while (0)
      // One test in its six shapes of a kind: JUMP (the jump pops) or
      // VALUE (TK_LAND or TK_LOR, which leave 0 or 1 when they jump; the
      // jump's code is the word before its displacement, as compiled, for
      // nothing rewrites a jump). extra is 1 for the OP_TRUTH shapes.
// The VAR shapes, once a and b are read: six words (and the OP_TRUTH)
// passed, the jump taken when the test holds.
#define VM_JUMP_VAR_TAIL(test, extra, is_value) \
  do {                                          \
    ip += 6 + (extra);                          \
    if (test) {                                 \
      if (is_value) PUSH_NUM(ip[-2] == TK_LOR); \
      FUSED_JUMP();                             \
    }                                           \
    VM_NEXT();                                  \
  } while (0)
#define VM_JUMP_SHAPES(name, test, kind, truth, extra, is_value)      \
  VM_CASE(OP_FUSED_##kind##_VAR_VAR##truth##name) {                   \
    const cell* l = FUSED_VAR(ip[0]);                                 \
    const cell* r = FUSED_VAR(ip[2]);                                 \
    if (l->flags == CELL_NUM && r->flags == CELL_NUM) {               \
      double a = l->num, b = r->num;                                  \
      VM_JUMP_VAR_TAIL(test, extra, is_value);                        \
    }                                                                 \
    goto name_checked;                                                \
  }                                                                   \
  VM_CASE(OP_FUSED_##kind##_VAR_CONST##truth##name) {                 \
    const cell* l = FUSED_VAR(ip[0]);                                 \
    if (l->flags == CELL_NUM) {                                       \
      double a = l->num, b = consts[ip[2]].num;                       \
      VM_JUMP_VAR_TAIL(test, extra, is_value);                        \
    }                                                                 \
    goto name_checked;                                                \
  }                                                                   \
  VM_CASE(OP_FUSED_##kind##_TOP_CONST##truth##name) {                 \
    if (sp->flags == CELL_NUM) {                                      \
      double a = sp->num, b = consts[ip[0]].num;                      \
      ip += 4 + (extra);                                              \
      if (test) {                                                     \
        if (is_value)                                                 \
          sp->num = ip[-2] == TK_LOR;                                 \
        else                                                          \
          --sp;                                                       \
        FUSED_JUMP();                                                 \
      } else {                                                        \
        --sp;                                                         \
      }                                                               \
      VM_NEXT();                                                      \
    }                                                                 \
    goto constant_checked;                                            \
  }
#define VM_JUMP_HANDLERS(name, test, unused)                      \
  VM_JUMP_SHAPES(name, test, JUMP, _, 0, false)             \
  VM_JUMP_SHAPES(name, test, JUMP, _TRUTH_, 1, false)       \
  VM_JUMP_SHAPES(name, test, VALUE, _, 0, true)             \
  VM_JUMP_SHAPES(name, test, VALUE, _TRUTH_, 1, true)
      VM_JUMP_TESTS(VM_JUMP_HANDLERS, )
#undef VM_JUMP_HANDLERS
#undef VM_JUMP_SHAPES
#undef VM_JUMP_VAR_TAIL
#undef FUSED_JUMP

      // The fused arithmetic: a and b are plain numbers, as the operator
      // would have made them; a division's constant is not 0.
#define VM_ARITH_HANDLERS(name, code, result, unused)                       \
  VM_CASE(OP_FUSED_VAR_##name##_CONST) {                              \
    const cell* l = VAR(ip[0]);                                       \
    if (l->flags == CELL_NUM) {                                       \
      double a = l->num, b = consts[ip[2]].num;                       \
      ip += 4;                                                        \
      PUSH_NUM(result);                                               \
      VM_NEXT();                                                      \
    }                                                                 \
    goto name_plain;                                                  \
  }                                                                   \
  VM_CASE(OP_FUSED_VAR_##name##_VAR) {                                \
    const cell* l = VAR(ip[0]);                                       \
    const cell* r = VAR(ip[2]);                                       \
    if (l->flags == CELL_NUM && r->flags == CELL_NUM) {               \
      double a = l->num, b = r->num;                                  \
      if ((code == TK_DIV || code == TK_MOD) && b == 0) goto name_plain; \
      ip += 4;                                                        \
      PUSH_NUM(result);                                               \
      VM_NEXT();                                                      \
    }                                                                 \
    goto name_plain;                                                  \
  }                                                                   \
  VM_CASE(OP_FUSED_TOP_##name##_CONST) {                              \
    if (sp->flags == CELL_NUM) {                                      \
      double a = sp->num, b = consts[ip[0]].num;                      \
      ip += 2;                                                        \
      sp->num = result;                                               \
      VM_NEXT();                                                      \
    }                                                                 \
    goto constant_checked;                                            \
  }
      VM_FUSED_ARITH(VM_ARITH_HANDLERS, )
#undef VM_ARITH_HANDLERS

      VM_CASE(OP_FUSED_VAR_FIELD) {
        const cell* i = FUSED_VAR(ip[0]);
        if (i->flags == CELL_NUM) {
          int32_t n = field_index(i->num);
          ip += 3;
          ++sp;
          *sp = cell_copy(field_read(n));
          VM_NEXT();
        }
        goto name_checked;
      }

      VM_CASE(OP_FUSED_RETURN_VAR) {
        // The variable's value goes on the stack as TK_NAME would push it.
        cell* src = VAR(*ip);
        ip += 2;
        ++sp;
        *sp = cell_copy(src);
        goto note_function_return;
      }

      VM_CASE(OP_FUSED_MATCH_CONST) {
        // A regex cell is only read: the copy the stack would hold shares it.
        // The next word is the operator as compiled: nothing rewrites it.
        cell* re = const_cast<cell*>(&consts[ip[0]]);
        int nomatch = regex_match_cell(sp, re);
        set_number(sp, ip[1] == TK_REGMATCH ? !nomatch : nomatch);
        ip += 2;
      }
      VM_NEXT();

      VM_CASE(OP_FUSED_CONST_FIELD) {
        const cell* c = &consts[ip[0]];
        if (c->flags != CELL_NUM) goto constant_checked;
        ip += 3;
        ++sp;
        *sp = cell_copy(field_read(field_index(c->num)));
      }
      VM_NEXT();

      // An element incremented as a statement: the step of OP_PRE_INCR
      // on the element, with no reference pushed and no value left for the
      // pop.
      VM_CASE(OP_FUSED_ELEM_INCR) {
        cell* e = array_elem(array_of(VAR(ip[0])), sp);
        e->num = to_num(e) + 1.0;
        POP();
        ip += 3;
      }
      VM_NEXT();

      // The field shapes read a field of the split record, 1 <= n <= NF,
      // numbered by a variable that holds a plain number (VAR) or by a
      // constant (CONST), from its bytes in $0 when it is still a span
      // there, without making it a cell; any other field goes the unfused
      // way, which reads it as TK_DOLLAR does.
#define FIELD_NUMBER_VAR FUSED_VAR(ip[0])
#define FIELD_NUMBER_CONST (&consts[ip[0]])
#define FIELD_UNFUSED_VAR name_checked
#define FIELD_UNFUSED_CONST constant_checked
#define FIELD_OF_RECORD(kind, n)                                          \
  const cell* number_ = FIELD_NUMBER_##kind;                              \
  if (number_->flags != CELL_NUM) goto FIELD_UNFUSED_##kind;              \
  int32_t n = field_index(number_->num);                                  \
  fields_ready();                                                         \
  if ((uint32_t)n - 1u >= (uint32_t)nf_count) goto FIELD_UNFUSED_##kind
      // The field's bytes and length, or the unfused way.
#define FIELD_BYTES(kind, bytes, len)                                     \
  FIELD_OF_RECORD(kind, n_);                                              \
  int32_t len;                                                            \
  const char* bytes = record_span_bytes(n_, &len);                        \
  if (!bytes) goto FIELD_UNFUSED_##kind

      // a[$i]++ as a statement: the element looked up by the field
      // (field_elem).
#define VM_FIELD_ELEM_INCR(kind)                                          \
  VM_CASE(OP_FUSED_##kind##_FIELD_ELEM_INCR) {                            \
    FIELD_OF_RECORD(kind, n);                                             \
    cell* e = field_elem(array_of(VAR(ip[4]))->map, n);                   \
    e->num = to_num(e) + 1.0;                                             \
    ip += 7;                                                              \
  }                                                                       \
  VM_NEXT();
      VM_FIELD_ELEM_INCR(VAR)
      VM_FIELD_ELEM_INCR(CONST)
#undef VM_FIELD_ELEM_INCR

      // A field appended to the value on the stack, which is not pushed.
#define VM_FIELD_CONCAT(kind, name, release)                              \
  VM_CASE(OP_FUSED_##kind##_FIELD_CONCAT_##name) {                        \
    FIELD_BYTES(kind, bytes, len);                                        \
    to_str(sp);                                                           \
    if (release) CONCAT_RELEASE(sp, sp - 1, ip + 4, true);                \
    sp->str = rcstr_append_bytes(sp->str, bytes, len);                    \
    sp->flags = CELL_STR;                                                 \
    ip += 4;                                                              \
  }                                                                       \
  VM_NEXT();
      VM_FIELD_CONCAT(VAR, PLAIN, false)
      VM_FIELD_CONCAT(VAR, ASSIGN, true)
      VM_FIELD_CONCAT(CONST, PLAIN, false)
      VM_FIELD_CONCAT(CONST, ASSIGN, true)
#undef VM_FIELD_CONCAT

      // A field and a constant text after it: one new text pushed.
      VM_CASE(OP_FUSED_CONST_FIELD_THEN_STRING) {
        FIELD_BYTES(CONST, bytes, len);
        ++sp;
        sp->flags = CELL_STR;
        sp->str = rcstr_join_bytes(bytes, len, consts[ip[4]].str);
        ip += 6;
      }
      VM_NEXT();
#undef FIELD_BYTES
#undef FIELD_OF_RECORD
#undef FIELD_NUMBER_VAR
#undef FIELD_NUMBER_CONST
#undef FIELD_UNFUSED_VAR
#undef FIELD_UNFUSED_CONST

      // The constant's text is appended without being pushed.
      VM_CASE(OP_FUSED_CONCAT_CONST) {
        to_str(sp);
        CONCAT_RELEASE(sp, sp - 1, ip + 2, false);
        sp->str = rcstr_append(sp->str, consts[ip[0]].str);
        sp->flags = CELL_STR;
        ip += 2;
      }
      VM_NEXT();

      // The variable a fused assignment assigns: never NF, whose
      // assignment goes through the record.
#define FUSED_TARGET() VAR(ip[0])
      // After a statement: a twin goes on to take the plain jump at ip.
#define THEN(jump)                    \
  do {                                \
    if (jump) {                       \
      int32_t d = ip[1];              \
      ip += 2 + d;                    \
      if (d < 0) VM_FUZZ_STEP();      \
    }                                 \
  } while (0)

#define VM_VAR_STATEMENTS(suffix, jump)                     \
  VM_STEP_STATEMENT(INCR, +, suffix, jump)                  \
  VM_STEP_STATEMENT(DECR, -, suffix, jump)                  \
  VM_CASE(OP_FUSED_ASSIGN_VAR##suffix) {                    \
    cell* x = FUSED_TARGET();                               \
    if (!(x->flags & CELL_MAP_MASK)) {                      \
      const cell* src = FUSED_VAR(ip[2]);                   \
      if (!(src->flags & CELL_MAP_MASK)) {                  \
        /* Through a copy, as the stack would hold it: x may be src. */ \
        cell value = cell_copy(src);                        \
        cell_assign(x, &value);                             \
        cell_release(&value);                               \
        ip += 5;                                            \
        THEN(jump);                                         \
        VM_NEXT();                                          \
      }                                                     \
    }                                                       \
    goto var_ref_checked;                                   \
  }                                                         \
  VM_CASE(OP_FUSED_ASSIGN_CONST##suffix) {                  \
    cell* x = FUSED_TARGET();                               \
    if (!(x->flags & CELL_MAP_MASK)) {                      \
      cell_assign(x, &consts[ip[2]]);                       \
      ip += 5;                                              \
      THEN(jump);                                           \
      VM_NEXT();                                            \
    }                                                       \
    goto var_ref_checked;                                   \
  }                                                         \
  VM_ADD_STATEMENTS(ADD, +, suffix, jump)                   \
  VM_ADD_STATEMENTS(SUB, -, suffix, jump)
#define VM_STEP_STATEMENT(name, sign, suffix, jump)         \
  VM_CASE(OP_FUSED_##name##suffix) {                        \
    cell* x = FUSED_TARGET();                               \
    if (x->flags == CELL_NUM) {                             \
      x->num = x->num sign 1.0;                             \
      ip += 3;                                              \
      THEN(jump);                                           \
      VM_NEXT();                                            \
    }                                                       \
    goto var_ref_checked;                                   \
  }
#define VM_ADD_STATEMENTS(name, sign, suffix, jump)         \
  VM_CASE(OP_FUSED_##name##_VAR##suffix) {                  \
    cell* x = FUSED_TARGET();                               \
    if (x->flags == CELL_NUM) {                             \
      const cell* src = FUSED_VAR(ip[2]);                   \
      if (src->flags == CELL_NUM) {                         \
        x->num = x->num sign src->num;                      \
        ip += 5;                                            \
        THEN(jump);                                         \
        VM_NEXT();                                          \
      }                                                     \
    }                                                       \
    goto var_ref_checked;                                   \
  }                                                         \
  VM_CASE(OP_FUSED_##name##_CONST##suffix) {                \
    cell* x = FUSED_TARGET();                               \
    if (x->flags == CELL_NUM) {                             \
      x->num = x->num sign consts[ip[2]].num;               \
      ip += 5;                                              \
      THEN(jump);                                           \
      VM_NEXT();                                            \
    }                                                       \
    goto var_ref_checked;                                   \
  }
      VM_VAR_STATEMENTS(, false)
      VM_VAR_STATEMENTS(_JUMP, true)
#undef VM_VAR_STATEMENTS
#undef VM_ADD_STATEMENTS
#undef VM_STEP_STATEMENT
#undef FUSED_TARGET
#undef FUSED_VAR

      // An assignment statement: the value is not left for the pop, it
      // moves into a scalar variable other than NF.
#define VM_ASSIGN_POP(suffix, jump)                                   \
  VM_CASE(OP_FUSED_ASSIGN_POP##suffix) {                              \
    if (sp[-1].flags == CELL_REF_VAR) {                               \
      int v = (int)sp[-1].num;                                        \
      int index = v >= 0 ? v : fp - v;                                \
      cell* x = base + index;                                         \
      if (index != SLOT_NF && !(x->flags & CELL_MAP_MASK) &&          \
          !(sp->flags & CELL_NOT_STRING_MASK)) {                      \
        cell_release(x);                                              \
        cell_move(x, sp);                                             \
        sp -= 2;                                                      \
        ++ip;                                                         \
        THEN(jump);                                                   \
        VM_NEXT();                                                    \
      }                                                               \
    }                                                                 \
    goto note_assign_checked;                                         \
  }
      VM_ASSIGN_POP(, false)
      VM_ASSIGN_POP(_JUMP, true)
#undef VM_ASSIGN_POP

      // A compound assignment statement on numbers: the value is not left
      // for the pop. The reference is to a scalar variable other than NF.
#define VM_COMPOUND_POP(name, sign, suffix, jump)                       \
  VM_CASE(OP_FUSED_##name##_ASSIGN_POP##suffix) {                       \
    if (sp[-1].flags == CELL_REF_VAR && sp->flags == CELL_NUM) {        \
      int v = (int)sp[-1].num;                                          \
      int index = v >= 0 ? v : fp - v;                                  \
      cell* x = base + index;                                           \
      if (index != SLOT_NF && x->flags == CELL_NUM) {                   \
        x->num = x->num sign sp->num;                                   \
        sp -= 2;                                                        \
        ++ip;                                                           \
        THEN(jump);                                                     \
        VM_NEXT();                                                      \
      }                                                                 \
    }                                                                   \
    goto note_compound_assign;                                          \
  }
      VM_COMPOUND_POP(ADD, +, , false)
      VM_COMPOUND_POP(SUB, -, , false)
      VM_COMPOUND_POP(ADD, +, _JUMP, true)
      VM_COMPOUND_POP(SUB, -, _JUMP, true)
#undef VM_COMPOUND_POP
#undef THEN

      // A call whose arguments are simple: the frame, the arguments and
      // the call's own bookkeeping in one step. For the argument whose code
      // starts at word at (ip[0] is the function): the cell it reads,
      // whether it can be pushed here, the cell it pushes, and its length.
#define CALL_ARG_SOURCE_VAR(at) VAR(ip[(at) + 1])
#define CALL_ARG_SOURCE_CONST(at) (&consts[ip[(at) + 1]])
#define CALL_ARG_SOURCE_VAR_ADD_CONST(at) VAR(ip[(at) + 1])
#define CALL_ARG_SOURCE_VAR_SUB_CONST(at) VAR(ip[(at) + 1])
#define CALL_ARG_OK_VAR(x) true
#define CALL_ARG_OK_CONST(x) true
#define CALL_ARG_OK_VAR_ADD_CONST(x) ((x)->flags == CELL_NUM)
#define CALL_ARG_OK_VAR_SUB_CONST(x) ((x)->flags == CELL_NUM)
#define CALL_ARG_VAR(x, at) cell_copy(x)
#define CALL_ARG_CONST(x, at) cell_copy(x)
#define CALL_ARG_VAR_ADD_CONST(x, at) cell_number((x)->num + consts[ip[(at) + 3]].num)
#define CALL_ARG_VAR_SUB_CONST(x, at) cell_number((x)->num - consts[ip[(at) + 3]].num)
#define CALL_WORDS_VAR 2
#define CALL_WORDS_CONST 2
#define CALL_WORDS_VAR_ADD_CONST 5
#define CALL_WORDS_VAR_SUB_CONST 5
      // The frame of a call with n arguments whose TK_FUNC_NAME is word
      // end, and the entry into the function once the arguments are pushed.
#define CALL_FRAME_FOR(n, end)                                \
  do {                                                        \
    call_to = &call_targets[ip[0]];                           \
    sp[1] = cell_number(0);                                    \
    sp[2] = cell_number((double)(ip - code + (end) + 2));      \
    sp[3] = cell_number(0);                                    \
    sp[4] = cell_number(n);                                    \
    sp[5] = cell_number(ip[0]);                                \
    sp += FRAME_CELLS;                                        \
  } while (0)
#define CALL_ENTER(n)                                         \
  do {                                                        \
    call_n = (n);                                             \
    VM_FUZZ_STEP();                                           \
    ip = code + call_to->body;                                \
    goto function_entry;                                      \
  } while (0)

      VM_CASE(OP_FUSED_CALL) {
        CALL_FRAME_FOR(0, 1);
        CALL_ENTER(0);
      }
#define VM_CALL_HANDLER(kind, unused)                             \
  VM_CASE(OP_FUSED_CALL_##kind) {                             \
    const cell* x = CALL_ARG_SOURCE_##kind(1);                \
    if (!CALL_ARG_OK_##kind(x)) goto call_frame_checked;      \
    sp[FRAME_CELLS + 1] = CALL_ARG_##kind(x, 1);              \
    CALL_FRAME_FOR(1, 1 + CALL_WORDS_##kind);                 \
    sp += 1;                                                  \
    CALL_ENTER(1);                                            \
  }
      VM_CALL_ARGS(VM_CALL_HANDLER, )
#undef VM_CALL_HANDLER
#undef CALL_ENTER
#undef CALL_FRAME_FOR
#undef CALL_WORDS_VAR
#undef CALL_WORDS_CONST
#undef CALL_WORDS_VAR_ADD_CONST
#undef CALL_WORDS_VAR_SUB_CONST
#undef CALL_ARG_SOURCE_VAR
#undef CALL_ARG_SOURCE_CONST
#undef CALL_ARG_SOURCE_VAR_ADD_CONST
#undef CALL_ARG_SOURCE_VAR_SUB_CONST
#undef CALL_ARG_OK_VAR
#undef CALL_ARG_OK_CONST
#undef CALL_ARG_OK_VAR_ADD_CONST
#undef CALL_ARG_OK_VAR_SUB_CONST
#undef CALL_ARG_VAR
#undef CALL_ARG_CONST
#undef CALL_ARG_VAR_ADD_CONST
#undef CALL_ARG_VAR_SUB_CONST
