/* The input splice of cktevent -O's main programs: the shadow block of an
   input that changed goes to the front of level list 0, as the standard
   main program's per-input statements do, from tables instead of one
   block of statements per input (which the C compiler's optimiser takes
   quadratic time over on circuits with a thousand inputs).

   Needs from the generated part before it:
     EV_INPUTS            the number of primary inputs
     ev_first[], ev_last[]  per input: its first and last shadow in N[]
                          (-1: it has none, and nothing is spliced)
     N[], Head[], NSHADOW, New[], Old[]  the threaded code's records
   Provides: ev_splice_input (one input's block), ev_splice_changed (every
   input whose new value differs from its old one, in input order). */

#ifndef EV_INPUTS
#error "event_splice.c needs EV_INPUTS, ev_first[] and ev_last[] defined before it"
#endif

/* @text event_splice */

static void ev_splice_input(int i)
{
   NSHADOW *first = &N[ev_first[i]], *last = &N[ev_last[i]];
   last->Next = Head[0];
   first->Prev = (struct Nshadow *)(&Head[0]);
   Head[0]->Prev = last;
   Head[0] = first;
}

static void ev_splice_changed(void)
{
   int i;
   for (i = 0; i < EV_INPUTS; i++)
   {
      if (ev_first[i] < 0 || New[i] == Old[i]) continue;
      Old[i] = New[i];
      ev_splice_input(i);
   }
}
/* @end */
